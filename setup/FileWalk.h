// setup/FileWalk.h: what the walk over files.lst does with each line: which payload file goes where,
// decided from the classified list, the group table and the setup type, before anything is copied.
#pragma once

#include "common/Switches.h"
#include "common/package/FileList.h"
#include "setup/GroupTable.h"

#include <string>
#include <vector>

namespace setup {

/// The setup types of the wizard's page, as /TYPE= names them too.
using SetupType = common::SetupKind;

/// Why a file line that would be installed is refused instead.
enum class Refusal {
    None,
    UnsafeName,   // the name would lead out of its folder or name a device
    UnsafeFolder, // the group's folder would lead out of the destination folder
};

/// One line of files.lst as the walk handles it.
struct WalkStep {
    bool special = false;  // a keyword or a keyword's value
    bool copies = false;   // a payload file to copy
    int payloadNumber = 0; // the payload "setupN.00" of a copied line
    std::string name;      // target file name of a copied line
    std::string folder;    // folder of a line that passes the group gate (made then, files or not)
    Refusal refusal = Refusal::None;
    std::string refused; // a refused line: its folder and name as the list gives them
};

struct WalkPlan {
    std::vector<WalkStep> steps; // one per line of files.lst, in order
    int copyCount = 0;
};

/// Decides every line: lines before the first group install into `installRoot` under every setup
/// type (they are the main group, always installed); a group's lines pass the group gate with a safe
/// folder and a selected row, which makes the group's folder even when it has no file. Under Typical a
/// group's files also need the always-install state of the walk: the value of the last ModifyFlag read,
/// so a group without one takes that of the group before it. Empty file names copy nothing and keep
/// their payload number; so do unsafe names and the files of a selected group with an unsafe folder,
/// which are refused.
WalkPlan PlanWalk(const common::package::FileList& list, const GroupTable& table, SetupType type,
                  std::string_view installRoot);

/// The payload file of a copied line: from the extraction folder in archive mode, else from the
/// package folder.
std::string PayloadSource(std::string_view folder, int payloadNumber);

} // namespace setup
