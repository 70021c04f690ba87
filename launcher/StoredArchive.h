// launcher/StoredArchive.h: the files of a stored (uncompressed, unencrypted) RAR 5 archive written into a
// folder. The package is flat: an entry with a folder, a drive or anything but a plain name is refused.
#pragma once

#include "launcher/Payload.h"

namespace launcher {

/// Writes every file of the archive into `folder` (which must hold none of them); false on an entry it
/// cannot take or a file it cannot write.
bool ExtractStored(HANDLE file, const Payload& payload, const wchar_t* folder);

} // namespace launcher
