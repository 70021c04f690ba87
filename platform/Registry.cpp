// platform/Registry.cpp: the parts of the registry written once over the virtual methods, so that the
// Windows registry and our host store import and export scripts alike.
#include "platform/Registry.h"

#include "common/Utf16.h"
#include "platform/RegistryExport.h"
#include "platform/RegistryPath.h"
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

common::Result<std::string> Registry::Export(std::string_view key) {
    const std::optional<std::string> canonical = regpath::Normalize(key);
    if (!canonical || !KeyExists(*canonical))
        return common::Status::Error(common::ErrorCode::NotFound,
                                     "export key '" + std::string(key) + "': not found");
    regexport::Writer writer;
    regexport::AddTree(*this, *canonical, writer);
    return writer.Bytes();
}

std::string Registry::GetString(std::string_view key, std::string_view name) {
    const std::optional<RegistryValue> value = GetValue(key, name);
    if (!value || value->type != static_cast<std::uint32_t>(RegistryValueType::String))
        return std::string();
    std::string text = common::utf16::ToUtf8FromLittleEndianBytes(value->data);
    const std::size_t terminator = text.find('\0');
    if (terminator != std::string::npos)
        text.resize(terminator);
    return text;
}

} // namespace platform
