// tools/rar/ExtractCommand.cpp: the commands e and t. Each file is written under a temporary name and
// renamed into place only once its checksum has matched, so a wrong password, damage or a checksum error
// never leaves a partial file under the entry's name.
#include "tools/rar/ArchiveReader.h"
#include "tools/rar/ChunkPipe.h"
#include "tools/rar/EntryName.h"
#include "tools/rar/TempFile.h"
#include "tools/rar/Tool.h"

namespace rar {

// Large chunks: each one passed between the threads costs a wait on both sides.
static constexpr std::size_t kCopyChunk = std::size_t{1} << 20;

namespace {

class ExtractRun {
  public:
    ExtractRun(const Options& options, Environment& environment)
        : options_(options), env_(environment), keys_(options.password), pipe_(kCopyChunk) {}

    ExitCode Run();

  private:
    /// False when the run must stop (user break).
    bool ExtractEntry(ArchiveReader& reader, const Entry& entry);
    bool TestEntry(ArchiveReader& reader, const Entry& entry);
    /// The copy of one entry: on both threads when it spans several chunks, else on this one.
    ChunkPipe::Outcome Copy(const Entry& entry, const ChunkPipe::Produce& produce,
                            const ChunkPipe::Consume& consume) {
        return entry.header.unpackedSize > kCopyChunk ? pipe_.Run(produce, consume)
                                                      : pipe_.RunHere(produce, consume);
    }
    void Fail(ExitCode code, const std::string& message) {
        env_.console.PrintError(message);
        outcome_.Raise(code);
    }

    const Options& options_;
    Environment& env_;
    KeyCache keys_;
    Outcome outcome_;
    ChunkPipe pipe_;
};

ExitCode ExtractRun::Run() {
    Storage& storage = env_.storage;
    const bool isTest = options_.command == Command::Test;
    auto file = storage.OpenRead(options_.archive);
    if (!file.ok()) {
        env_.console.PrintError("cannot open the archive: " + file.status().message());
        return ExitCode::Open;
    }
    auto reader = ArchiveReader::Open(*file.value(), keys_);
    if (!reader.ok()) {
        env_.console.PrintError("'" + options_.archive + "': " + reader.status().message());
        return ExitCodeForArchiveError(reader.status());
    }
    if (!isTest && !options_.destination.empty()) {
        common::Status status = storage.CreateFolders(options_.destination);
        if (!status.ok()) {
            env_.console.PrintError("cannot create the folder: " + status.message());
            return ExitCode::Write;
        }
    }
    std::size_t fileCount = 0;
    for (;;) {
        auto next = reader.value()->Next();
        if (!next.ok()) {
            Fail(ExitCodeForArchiveError(next.status()),
                 "'" + options_.archive + "': " + next.status().message());
            break;
        }
        if (!next.value())
            break;
        const Entry& entry = *next.value();
        // e extracts without folders, so folder entries have nothing to give.
        if (entry.header.IsDirectory())
            continue;
        ++fileCount;
        const bool goesOn = isTest ? TestEntry(*reader.value(), entry) : ExtractEntry(*reader.value(), entry);
        if (!goesOn)
            break;
    }
    if (fileCount == 0 && outcome_.code() == ExitCode::Success) {
        env_.console.PrintError(isTest ? "no files to test" : "no files to extract");
        return ExitCode::NoFiles;
    }
    if (outcome_.code() == ExitCode::Success)
        env_.console.Print("All OK");
    return outcome_.code();
}

bool ExtractRun::ExtractEntry(ArchiveReader& reader, const Entry& entry) {
    Storage& storage = env_.storage;
    const std::string& stored = entry.header.name;
    const std::optional<std::string> name = names::ExtractedName(stored);
    if (!name) {
        Fail(ExitCode::Warning, "'" + stored + "' refused: not a safe file name");
        return true;
    }
    const std::string target = storage.Join(options_.destination, *name);
    const std::string folderInTheWay = "cannot extract '" + *name + "': a folder has that name";
    // With -y an existing file decides nothing, and a folder in the way shows when the file is put in place:
    // looking a name up that is not there walks the whole folder under Wine (which matches names ignoring
    // case), once more for each file.
    if (options_.overwrite != Overwrite::Always) {
        auto existing = storage.Stat(target);
        if (existing.ok()) {
            if (existing.value().isFolder) {
                Fail(ExitCode::Write, folderInTheWay);
                return true;
            }
            if (options_.overwrite == Overwrite::Never)
                return true;
            Fail(ExitCode::Warning, "'" + *name + "' exists and is kept (-y overwrites)");
            return true;
        }
    }
    auto stream = reader.OpenEntry(entry);
    if (!stream.ok()) {
        Fail(ExitCodeForArchiveError(stream.status()),
             "cannot extract '" + stored + "': " + stream.status().message());
        return stream.status().code() != common::ErrorCode::Cancelled;
    }
    auto temp = CreateTempFile(storage, options_.destination);
    if (!temp.ok()) {
        Fail(ExitCode::Write, "cannot extract '" + *name + "': " + temp.status().message());
        return true;
    }
    env_.console.Print("Extracting  " + *name);
    // Read, decrypt and check on the second thread (a small entry on this one); write here.
    OutputFile& out = *temp.value().file;
    const ChunkPipe::Outcome copied = Copy(
        entry,
        [&](std::uint8_t* buffer) -> common::Result<std::size_t> {
            if (env_.cancelled.load())
                return common::Status::Error(common::ErrorCode::Cancelled, "cancelled by the user");
            return stream.value()->Read(buffer, kCopyChunk);
        },
        [&](const std::uint8_t* data, std::size_t size) { return out.Write(data, size); });
    common::Status readError =
        copied.failed == ChunkPipe::Side::Producer ? copied.status : common::Status::Ok();
    common::Status writeError =
        copied.failed == ChunkPipe::Side::Consumer ? copied.status : common::Status::Ok();
    if (readError.ok() && writeError.ok()) {
        if (const std::optional<std::uint64_t> time = entry.header.ModificationTime())
            writeError = temp.value().file->SetModificationTime(*time);
    }
    // Renamed while still open where the system can: by name it is opened once more. A read-only file in the
    // way, which that refuses, is replaced by name after the close.
    const bool isPlaced = readError.ok() && writeError.ok() && temp.value().file->Rename(target).ok();
    if (readError.ok() && writeError.ok()) {
        writeError = temp.value().file->Close();
        temp.value().file.reset();
        if (!writeError.ok() && isPlaced)
            (void)storage.Remove(target);
    }
    if (readError.ok() && writeError.ok() && !isPlaced)
        writeError = storage.Replace(temp.value().path, target);
    if (readError.ok() && writeError.ok())
        return true;
    DiscardTempFile(storage, temp.value());
    if (!readError.ok()) {
        Fail(ExitCodeForArchiveError(readError), "cannot extract '" + stored + "': " + readError.message());
        return readError.code() != common::ErrorCode::Cancelled;
    }
    auto inTheWay = storage.Stat(target);
    Fail(ExitCode::Write, inTheWay.ok() && inTheWay.value().isFolder
                              ? folderInTheWay
                              : "cannot extract '" + *name + "': " + writeError.message());
    return true;
}

bool ExtractRun::TestEntry(ArchiveReader& reader, const Entry& entry) {
    const std::string& stored = entry.header.name;
    auto stream = reader.OpenEntry(entry);
    common::Status status = stream.status();
    if (status.ok()) {
        const ChunkPipe::Outcome checked = Copy(
            entry,
            [&](std::uint8_t* buffer) -> common::Result<std::size_t> {
                if (env_.cancelled.load())
                    return common::Status::Error(common::ErrorCode::Cancelled, "cancelled by the user");
                return stream.value()->Read(buffer, pipe_.chunkSize());
            },
            [](const std::uint8_t*, std::size_t) { return common::Status::Ok(); });
        status = checked.status;
    }
    if (!status.ok()) {
        Fail(ExitCodeForArchiveError(status), "'" + stored + "': " + status.message());
        return status.code() != common::ErrorCode::Cancelled;
    }
    env_.console.Print("Testing  " + stored + "  OK");
    return true;
}

} // namespace

ExitCode ExtractFiles(const Options& options, Environment& environment) {
    ExtractRun run(options, environment);
    return run.Run();
}

} // namespace rar
