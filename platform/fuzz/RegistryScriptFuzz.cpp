// platform/fuzz/RegistryScriptFuzz.cpp: fuzz target for the registry script reader and the host registry
// import. Beyond not crashing, what is read must keep the reader's promises, and what the store exports
// must import again to the same store.
#include "platform/RegistryPath.h"
#include "platform/RegistryScript.h"
#include "platform/host/Registry_host.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "registry script fuzz: %s\n", what);
        std::abort();
    }
}

constexpr platform::RegistryRoot kRoots[] = {
    platform::RegistryRoot::ClassesRoot, platform::RegistryRoot::CurrentUser,
    platform::RegistryRoot::LocalMachine, platform::RegistryRoot::Users,
    platform::RegistryRoot::CurrentConfig};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const platform::regscript::Script script = platform::regscript::Parse(bytes);
    Check(script.hasHeader || script.operations.empty(), "operations without a header");
    for (const platform::regscript::Operation& op : script.operations) {
        Check(op.key != nullptr, "operation without a key");
        Check(platform::regpath::Normalize(*op.key) == *op.key, "key not canonical");
    }

    platform::host::HostRegistry registry;
    const common::Status imported = registry.Import(bytes);
    Check(imported.ok() == script.hasHeader, "host import result disagrees with the header");

    // Export every root, import the exports into a new store and export again: the same bytes.
    platform::host::HostRegistry copy;
    for (const platform::RegistryRoot root : kRoots) {
        const std::string_view rootName = platform::regpath::RootName(root);
        const common::Result<std::string> first = registry.Export(rootName);
        Check(first.ok(), "a root cannot be exported");
        Check(copy.Import(first.value()).ok(), "an export does not import");
        const common::Result<std::string> second = copy.Export(rootName);
        Check(second.ok() && second.value() == first.value(), "export, import and export again differ");
    }
    return 0;
}
