// tools/rar/AddCommand.cpp: the command a: the new archive is written beside the old one, taking over its
// entries (those named again are replaced in place) and appending the new files, then renamed over it.
#include "tools/rar/ArchiveReader.h"
#include "tools/rar/ArchiveWriter.h"
#include "tools/rar/EntryName.h"
#include "tools/rar/Mask.h"
#include "tools/rar/TempFile.h"
#include "tools/rar/Tool.h"

#include "common/WinPath.h"

#include <algorithm>
#include <unordered_map>

namespace rar {

// A compressed entry flagged kSolidFile depends on the entries before it; a stored entry never
// counts, whatever its flags.
static bool IsSolidContinuation(const format::FileHeader& header) {
    return !header.IsStored() && (header.compression & format::kSolidFile) != 0;
}

// No password means no protection; with a password, encryptHeaders chooses whether the headers are
// protected too.
static Protection ProtectionOf(const Options& options) {
    if (options.password.empty())
        return Protection::None;
    return options.encryptHeaders ? Protection::DataAndHeaders : Protection::Data;
}

namespace {

// One file to add. isWritten is set as soon as writing is tried, even if the file cannot be
// opened. isStoredLast moves a file that looks incompressible in a solid run to after the solid
// stream.
struct Source {
    std::string path;
    std::string name; // as stored
    std::uint64_t size = 0;
    std::optional<std::uint64_t> modificationTime;
    bool isWritten = false;
    bool isStoredLast = false; // incompressible: stored after the solid stream
};

// An entry of the old archive as a source that can be read again from its start.
class OldEntrySource : public InputStream {
  public:
    // Keeps references to the reader and the entry, so both must outlive it. Open can be called
    // again to restart the entry from its start, and AddFile's rewind callback does that.
    OldEntrySource(ArchiveReader& archive, const Entry& entry) : archive_(archive), entry_(entry) {}

    common::Status Open() {
        auto stream = archive_.OpenEntry(entry_);
        if (!stream.ok())
            return stream.status();
        stream_ = std::move(stream.value());
        return common::Status::Ok();
    }
    common::Result<std::size_t> Read(void* buffer, std::size_t size) override {
        return stream_->Read(buffer, size);
    }

  private:
    ArchiveReader& archive_;
    const Entry& entry_;
    std::unique_ptr<InputStream> stream_;
};

// What went wrong: the exit code and the message for the user.
struct Failure {
    ExitCode code;
    std::string message;
};

// Holds one add command's state. It keeps the sources gathered from the masks, their upper-case
// name index, and outcome_, which collects the codes of warnings raised along the way while the
// run goes on.
class AddRun {
  public:
    AddRun(const Options& options, Environment& environment)
        : options_(options), env_(environment), keys_(options.password) {}

    ExitCode Run();

  private:
    void Gather(std::string_view mask);
    void Take(const std::string& path, const std::string& name, const FileStat& stat);
    std::optional<Failure> Write(TempFile& temp, ArchiveReader* old, std::uint64_t oldSize);
    std::optional<Failure> WriteSource(ArchiveWriter& writer, Source& source, bool& isOpened);
    std::optional<Failure> CopyOld(ArchiveWriter& writer, ArchiveReader& old, const Entry& entry);
    void Warn(ExitCode code, const std::string& message) {
        env_.console.PrintError(message);
        outcome_.Raise(code);
    }

    const Options& options_;
    Environment& env_;
    KeyCache keys_;
    Outcome outcome_;
    std::vector<Source> sources_;
    // Stored names in upper case, for a lookup that stays fast with many thousands of files.
    std::unordered_map<std::string, std::size_t> sourceByName_;
    bool archiveExists_ = false;
};

void AddRun::Take(const std::string& path, const std::string& name, const FileStat& stat) {
    // A name that cannot be stored only warns; the other files are still gathered.
    if (!names::IsStorable(name)) {
        Warn(ExitCode::Warning, "'" + path + "' skipped: the name is not a valid Windows file name");
        return;
    }
    // The archive is never added to itself, for example when a mask matches it; this is checked
    // only when the archive already exists.
    if (archiveExists_ && env_.storage.IsSameFile(path, options_.archive))
        return;
    // try_emplace inserts only a new upper-case name, so names that differ only in case are
    // duplicates. The first one gathered is kept, indexed by its position in sources_.
    if (!sourceByName_.try_emplace(common::winpath::ToUpper(name), sources_.size()).second) {
        Warn(ExitCode::Warning, "'" + path + "' skipped: a file named '" + name + "' is already being added");
        return;
    }
    sources_.push_back(Source{path, name, stat.size, stat.modificationTime});
}

void AddRun::Gather(std::string_view mask) {
    Storage& storage = env_.storage;
    // Split gives the folder part and the last component. A pattern without wildcards is one path
    // that must exist and be a file.
    const auto [folder, pattern] = storage.Split(mask);
    if (!mask::HasWildcards(pattern)) {
        auto stat = storage.Stat(mask);
        if (!stat.ok()) {
            Warn(ExitCode::Warning, "cannot find '" + std::string(mask) + "': " + stat.status().message());
            return;
        }
        if (stat.value().isFolder) {
            Warn(ExitCode::Warning, "'" + std::string(mask) + "' skipped: folders are not added");
            return;
        }
        // Only the last path component is stored as the name; the folder part is not.
        Take(std::string(mask), pattern, stat.value());
        return;
    }
    auto listed = storage.ListFiles(folder);
    if (!listed.ok()) {
        Warn(ExitCode::Warning, "cannot list '" + std::string(mask) + "': " + listed.status().message());
        return;
    }
    std::vector<std::string> names = std::move(listed.value());
    // Sorting makes the order of adding independent of the order the listing returns.
    std::sort(names.begin(), names.end());
    bool hasMatch = false;
    for (const std::string& name : names) {
        if (!mask::Matches(name, pattern))
            continue;
        const std::string path = storage.Join(folder, name);
        auto stat = storage.Stat(path);
        // Folders and entries whose Stat fails are skipped silently and do not count as matches.
        if (!stat.ok() || stat.value().isFolder)
            continue;
        hasMatch = true;
        Take(path, name, stat.value());
    }
    // A mask that matched only folders or unreadable entries also gets this warning.
    if (!hasMatch)
        Warn(ExitCode::Warning, "no files match '" + std::string(mask) + "'");
}

ExitCode AddRun::Run() {
    Storage& storage = env_.storage;
    // A failed Stat is taken as no archive yet, so a new archive is created.
    auto archiveStat = storage.Stat(options_.archive);
    archiveExists_ = archiveStat.ok();
    if (archiveExists_ && archiveStat.value().isFolder) {
        env_.console.PrintError("'" + options_.archive + "' is a folder");
        return ExitCode::Open;
    }
    for (const std::string& mask : options_.files)
        Gather(mask);
    // Warnings alone do not stop the run, but with nothing gathered no archive is written.
    if (sources_.empty()) {
        env_.console.PrintError("no files to add");
        return ExitCode::NoFiles;
    }

    std::unique_ptr<InputFile> oldFile;
    std::unique_ptr<ArchiveReader> old;
    if (archiveExists_) {
        auto opened = storage.OpenRead(options_.archive);
        if (!opened.ok()) {
            env_.console.PrintError("cannot open the archive: " + opened.status().message());
            return ExitCode::Open;
        }
        oldFile = std::move(opened.value());
        // The old archive is opened and checked before the temp file exists, so a failure here
        // leaves nothing behind.
        auto reader = ArchiveReader::Open(*oldFile, keys_);
        if (!reader.ok()) {
            env_.console.PrintError("cannot add to '" + options_.archive + "': " + reader.status().message());
            return ExitCodeForArchiveError(reader.status());
        }
        old = std::move(reader.value());
    }

    // The new archive is written to a temp file in the archive's own folder, as given by Split.
    auto temp = CreateTempFile(storage, storage.Split(options_.archive).first);
    if (!temp.ok()) {
        env_.console.PrintError("cannot create the new archive: " + temp.status().message());
        return ExitCode::Write;
    }
    // oldSize is the old archive's file size, or 0 when there is none.
    std::optional<Failure> failure =
        Write(temp.value(), old.get(), archiveExists_ ? archiveStat.value().size : 0);
    // Windows renames over a file only when nobody holds it open.
    old.reset();
    oldFile.reset();
    if (!failure) {
        // The temp file is closed and released before Replace; a close error counts as a write
        // failure.
        common::Status status = temp.value().file->Close();
        temp.value().file.reset();
        if (status.ok())
            status = storage.Replace(temp.value().path, options_.archive);
        if (!status.ok())
            failure = Failure{ExitCode::Write, "cannot write the archive: " + status.message()};
    }
    // On any failure, including a failed Replace, the temp file is discarded and the old archive
    // is not touched.
    if (failure) {
        DiscardTempFile(storage, temp.value());
        env_.console.PrintError(failure->message);
        if (archiveExists_)
            env_.console.PrintError("the archive is left as it was");
        return failure->code;
    }
    env_.console.Print("Done");
    // Success still returns the worst warning code raised, for example Warning when a mask matched
    // nothing.
    return outcome_.code();
}

std::optional<Failure> AddRun::Write(TempFile& temp, ArchiveReader* old, std::uint64_t oldSize) {
    // The old archive's entries hold at least its own size.
    std::uint64_t streamSize = oldSize;
    for (const Source& source : sources_)
        streamSize += source.size;
    auto created = ArchiveWriter::Create(*temp.file, keys_, ProtectionOf(options_), options_.method,
                                         options_.isSolid, streamSize);
    if (!created.ok())
        return Failure{ExitCode::Write, "cannot write the archive: " + created.status().message()};
    ArchiveWriter& writer = *created.value();

    // First pass, in the old archive's order. An entry whose name matches a gathered source,
    // ignoring case, is replaced in place by the new file; the others are carried over.
    if (old != nullptr) {
        for (;;) {
            auto next = old->Next();
            if (!next.ok())
                return Failure{ExitCodeForArchiveError(next.status()),
                               "cannot read '" + options_.archive + "': " + next.status().message()};
            if (!next.value())
                break;
            const Entry& entry = *next.value();
            const auto replacing = sourceByName_.find(common::winpath::ToUpper(entry.header.name));
            bool isOpened = false;
            // Because of !isWritten, only the first old entry with that name is replaced; a later
            // duplicate in the old archive is copied unchanged.
            if (replacing != sourceByName_.end() && !sources_[replacing->second].isWritten) {
                std::optional<Failure> failure = WriteSource(writer, sources_[replacing->second], isOpened);
                if (failure)
                    return failure;
            }
            // An entry whose new file cannot be opened keeps its old content.
            if (isOpened)
                continue;
            // Reached when no source matches, when the source was already written, or when its
            // file could not be opened. An incompressible file in a solid run counts as opened, so
            // its old entry is dropped and the new file is stored after the solid stream.
            std::optional<Failure> failure = CopyOld(writer, *old, entry);
            if (failure)
                return failure;
        }
    }
    // Second pass: files not named in the old archive, in gathered order. Incompressible ones are
    // only marked here.
    for (Source& source : sources_) {
        if (source.isWritten)
            continue;
        bool isOpened = false;
        std::optional<Failure> failure = WriteSource(writer, source, isOpened);
        if (failure)
            return failure;
    }
    // Ends the solid stream, so the stored files that follow stand outside it.
    writer.EndSolidStream();
    // Third pass: isStoredLast is already set, so WriteSource skips the sampling and writes these
    // files.
    for (Source& source : sources_) {
        if (!source.isStoredLast)
            continue;
        bool isOpened = false;
        std::optional<Failure> failure = WriteSource(writer, source, isOpened);
        if (failure)
            return failure;
    }
    common::Status status = writer.Finish();
    if (!status.ok())
        return Failure{ExitCode::Write, "cannot write the archive: " + status.message()};
    return std::nullopt;
}

std::optional<Failure> AddRun::WriteSource(ArchiveWriter& writer, Source& source, bool& isOpened) {
    // Marked first, so even a file that cannot be opened is never tried again.
    source.isWritten = true;
    auto file = env_.storage.OpenRead(source.path);
    if (!file.ok()) {
        Warn(ExitCode::Open, "cannot open '" + source.path + "': " + file.status().message());
        // An open failure only warns with code Open. The run goes on, and an old entry of that
        // name keeps its content.
        return std::nullopt;
    }
    auto size = file.value()->Size();
    if (!size.ok()) {
        Warn(ExitCode::Open, "cannot read '" + source.path + "': " + size.status().message());
        return std::nullopt;
    }
    // Set before the sampling, so a file deferred as incompressible also counts as opened for the
    // caller.
    isOpened = true;
    InputFile& input = *file.value();
    // Sampling happens only in a solid run that compresses (method above 0), and only the first
    // time a file is tried.
    if (options_.isSolid && options_.method > 0 && !source.isStoredLast) {
        // Stored amid the solid stream, it would put unar off the files after it.
        auto incompressible = ArchiveWriter::SamplesLookIncompressible(source.name, input, size.value());
        if (!incompressible.ok())
            return Failure{ExitCode::Fatal,
                           "cannot add '" + source.path + "': " + incompressible.status().message()};
        if (incompressible.value()) {
            source.isStoredLast = true;
            return std::nullopt;
        }
    }
    env_.console.Print("Adding  " + source.name);
    // The rewind callback seeks the file back to 0, so AddFile can read it again from its start.
    common::Status status = writer.AddFile(source.name, input, size.value(), source.modificationTime,
                                           env_.cancelled, [&input] { return input.Seek(0); });
    // Cancellation maps to UserBreak; any other error is Fatal.
    if (status.code() == common::ErrorCode::Cancelled)
        return Failure{ExitCode::UserBreak, "cancelled"};
    if (!status.ok())
        return Failure{ExitCode::Fatal, "cannot add '" + source.path + "': " + status.message()};
    return std::nullopt;
}

std::optional<Failure> AddRun::CopyOld(ArchiveWriter& writer, ArchiveReader& old, const Entry& entry) {
    const format::FileHeader& header = entry.header;
    // A plain entry of the old archive must not stay readable in a protected one. A file that continues an
    // old solid stream cannot stand without the files before it, and a new solid stream takes in every file.
    const bool mustEncrypt =
        ProtectionOf(options_) != Protection::None && !header.encryption && !header.IsDirectory();
    // In a solid run every old file is decoded and compressed again. In a plain run only old solid
    // continuations are; other entries are copied as they are stored.
    const bool mustRecompress = !header.IsDirectory() && (options_.isSolid || IsSolidContinuation(header));
    common::Status status;
    // The old entry is decoded and fed to AddFile like a new file, under its own name, size and
    // time; the rewind callback reopens it.
    if (mustEncrypt || mustRecompress) {
        OldEntrySource source(old, entry);
        status = source.Open();
        if (!status.ok())
            return Failure{ExitCodeForArchiveError(status),
                           "cannot take over '" + header.name + "': " + status.message()};
        status = writer.AddFile(header.name, source, header.unpackedSize, header.ModificationTime(),
                                env_.cancelled, [&source] { return source.Open(); });
    } else {
        // Raw copy: the entry's stored bytes go over unchanged, whether encrypted or not.
        if (header.encryption && keys_.HasPassword()) {
            // Entries under another password would not open with the archive's password.
            status = old.CheckPassword(entry);
            if (!status.ok())
                return Failure{ExitCode::WrongPassword,
                               "cannot take over '" + header.name + "': " + status.message()};
        }
        auto stored = old.OpenStoredData(entry);
        if (!stored.ok())
            return Failure{ExitCodeForArchiveError(stored.status()), stored.status().message()};
        status = writer.CopyEntry(entry, *stored.value(), env_.cancelled);
    }
    // Cancelled becomes UserBreak and InvalidData becomes Checksum; any other error becomes Write.
    if (status.code() == common::ErrorCode::Cancelled)
        return Failure{ExitCode::UserBreak, "cancelled"};
    if (status.code() == common::ErrorCode::InvalidData)
        return Failure{ExitCode::Checksum, "cannot take over '" + header.name + "': " + status.message()};
    if (!status.ok())
        return Failure{ExitCode::Write, "cannot take over '" + header.name + "': " + status.message()};
    return std::nullopt;
}

} // namespace

// The AddRun lives only for this call, so each command starts with no sources and no warnings.
ExitCode AddFiles(const Options& options, Environment& environment) {
    AddRun run(options, environment);
    return run.Run();
}

} // namespace rar
