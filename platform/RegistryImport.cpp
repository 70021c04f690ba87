// platform/RegistryImport.cpp: importing a registry script through the virtual methods, so that the
// Windows registry and our host store take scripts alike. Its own file, so that programs that only
// read the registry do not carry the script reader.
#include "platform/Registry.h"

#include "platform/RegistryScript.h"

namespace platform {

namespace {

common::Status Apply(Registry& registry, const regscript::Operation& op) {
    switch (op.kind) {
    case regscript::OperationKind::CreateKey:
        return registry.CreateKey(*op.key);
    case regscript::OperationKind::DeleteKey: {
        const common::Status status = registry.DeleteKey(*op.key);
        return status.code() == common::ErrorCode::NotFound ? common::Status::Ok() : status;
    }
    case regscript::OperationKind::SetValue:
        return registry.SetValue(*op.key, op.valueName, op.value);
    case regscript::OperationKind::DeleteValue: {
        const common::Status status = registry.DeleteValue(*op.key, op.valueName);
        return status.code() == common::ErrorCode::NotFound ? common::Status::Ok() : status;
    }
    }
    return common::Status::Ok();
}

} // namespace

common::Status Registry::Import(std::string_view scriptBytes) {
    const regscript::Script script = regscript::Parse(scriptBytes);
    if (!script.hasHeader)
        return common::Status::Error(common::ErrorCode::InvalidData,
                                     "import registry script: no REGEDIT4 or version 5.00 header");
    common::Status firstFailure;
    for (const regscript::Operation& op : script.operations) {
        const common::Status status = Apply(*this, op);
        if (!status.ok() && firstFailure.ok())
            firstFailure = status.WithContext("import registry script");
    }
    return firstFailure;
}

} // namespace platform
