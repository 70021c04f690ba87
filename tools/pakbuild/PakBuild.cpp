// tools/pakbuild/PakBuild.cpp: argument parsing and the headless build.
#include "tools/pakbuild/PakBuild.h"

#include "builder/FrmCompile.h"
#include "builder/PackageBuild.h"
#include "script/editor/FrmMain.h"
#include "ui/headless/HeadlessHost.h"

namespace pakbuild {

// The text printed after any argument error; its last lines give the meaning of kExitOk,
// kExitErrors and kExitUsage.
const std::string_view kUsage =
    "usage: pakbuild [--lang ru|en] [--output FOLDER] [--tool-dir FOLDER] [--drive X=HOSTFOLDER]...\n"
    "                [--sign CERT.pfx [--sign-password-file FILE] [--timestamp URL]]\n"
    "                [--single-file FILE] SCRIPT\n"
    "  Builds the package of a script (.scp, .isp) as the authoring tool's Build command does and prints\n"
    "  the compile messages (UTF-8, one line each).\n"
    "  --lang ru|en          package language (the language window's choice; default ru)\n"
    "  --output FOLDER       the output folder field; default C:\\<program name>.install\n"
    "  --tool-dir FOLDER     folder with Setup.exe, Unpak.exe, msvbvm60.dll, UnRAR.exe and Rar.exe;\n"
    "                        default: the tool folder the project's build produces\n"
    "  --drive X=HOSTFOLDER  (Linux only, repeatable) drive X: is this host folder; C: is needed for\n"
    "                        the default package folder. Plain Linux paths work too (drive Z: is /).\n"
    "  --single-file FILE    also write FILE: one Windows program (Launcher.exe of the tool folder)\n"
    "                        that carries the whole package and runs its Setup.exe with its own\n"
    "                        command line (/S, /D=, /LOG= ...)\n"
    "  --sign CERT.pfx       sign the package's Setup.exe, Unpak.exe and UnRAR.exe (Authenticode, SHA-256)\n"
    "                        with this certificate and its private key (PKCS#12)\n"
    "  --sign-password-file FILE  the certificate's password: the first line of FILE\n"
    "  --timestamp URL       an RFC 3161 time stamp authority; a release should use one, so that its\n"
    "                        signatures stay valid after the certificate has expired\n"
    "  exit status: 0 no errors, 1 the summary counts errors or a program is left unsigned,\n"
    "  2 bad arguments, unreadable script or password file\n";

// Walks the words once, left to right. An option that takes a value consumes the next word, so a
// value starting with '-' is read as a value, not as an option. The first broken rule returns
// InvalidData at once, and later words are not looked at.
common::Result<Options> ParseArguments(const std::vector<std::string>& args) {
    Options options;
    const auto error = [](std::string text) {
        return common::Status::Error(common::ErrorCode::InvalidData, std::move(text));
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--lang" || arg == "--output" || arg == "--tool-dir" ||
                                arg == "--drive" || arg == "--sign" || arg == "--sign-password-file" ||
                                arg == "--timestamp" || arg == "--single-file";
        // Checked before any branch reads args[++i], so a value option given as the last word, as
        // in {"--lang"}, fails with "--lang needs a value" instead of reading past the end.
        if (takesValue && i + 1 >= args.size())
            return error(arg + " needs a value");
        if (arg == "--lang") {
            const std::string& value = args[++i];
            if (value == "ru")
                options.language = common::package::Language::Russian;
            else if (value == "en")
                options.language = common::package::Language::English;
            else
                return error("--lang takes ru or en");
        } else if (arg == "--output") {
            options.output = args[++i];
        } else if (arg == "--single-file") {
            options.singleFile = args[++i];
        } else if (arg == "--tool-dir") {
            options.toolDir = args[++i];
        } else if (arg == "--sign") {
            options.signCertificate = args[++i];
            if (options.signCertificate.empty())
                return error("--sign needs a certificate file");
        } else if (arg == "--sign-password-file") {
            options.signPasswordFile = args[++i];
        } else if (arg == "--timestamp") {
            options.timeStampUrl = args[++i];
        } else if (arg == "--drive") {
            const std::string& value = args[++i];
            const char letter = value.empty() ? '\0' : value[0];
            const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
            // Needs a letter, then '=', then at least one folder character. "c=/tmp" gives ('c',
            // "/tmp"); "C/tmp" fails on value[1], "1=/tmp" on the letter, and "C=" on the size. An
            // empty value gives '\0', which fails the letter test. The letter is kept in the case
            // it was written.
            if (!isLetter || value.size() < 3 || value[1] != '=')
                return error("--drive takes X=HOSTFOLDER");
            options.drives.emplace_back(letter, value.substr(2));
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            return error("unknown option " + arg);
        } else if (options.script.empty()) {
            options.script = arg;
        } else {
            return error("only one script can be built");
        }
    }
    if (options.script.empty())
        return error("no script given");
    // Checked after the loop, so the rule holds whatever the order of the words.
    if (options.signCertificate.empty() &&
        (!options.signPasswordFile.empty() || !options.timeStampUrl.empty()))
        return error("--sign-password-file and --timestamp go with --sign");
    return options;
}

/// The key of --sign: the password is the first line of its file, without its line end.
static common::Result<platform::SigningKey> SigningKeyOf(const Options& options, platform::FileSystem& fs) {
    platform::SigningKey key{options.signCertificate, {}, options.timeStampUrl};
    // With no password file, the key carries an empty password.
    if (options.signPasswordFile.empty())
        return key;
    auto text = fs.ReadAll(options.signPasswordFile);
    if (!text.ok())
        return text.status();
    // find_first_of gives npos when the text has no line end, and substr(0, npos) keeps all of it.
    // "secret\r\n" gives "secret", "secret" stays as it is, and an empty file gives an empty
    // password.
    key.password = text.value().substr(0, text.value().find_first_of("\r\n"));
    return key;
}

int Build(const Options& options, const std::string& toolFolder, platform::Platform& platform,
          platform::CodeSigner& signer, const std::function<void(const std::string&)>& out,
          const std::function<void(const std::string&)>& err) {
    ui::headless::HeadlessHost host;
    host.SetTitle("Pakrona 4.0");
    // Nothing but the two expected windows is answered; anything else shows in the messages or boxes.
    host.SetFailureHandler([](const std::string&) {});
    // build is given window and compile, and locals are destroyed in reverse order of declaration,
    // so this order keeps both alive for as long as build exists.
    script::FrmMain window(host, platform);
    builder::FrmCompile compile(host, platform);
    compile.onLineAdded = out;
    builder::PackageBuild build(window, compile, platform, toolFolder);
    if (!options.signCertificate.empty()) {
        // Read before the script is loaded, so an unreadable password file ends the run with
        // kExitUsage before anything is built.
        auto key = SigningKeyOf(options, platform.fs);
        if (!key.ok()) {
            err("pakbuild: cannot read the password file: " + key.status().ToString() + "\n");
            return kExitUsage;
        }
        // The key is moved into the lambda once; each call returns a copy of it as a present
        // optional.
        build.SetSigning(
            signer, [key = std::move(key).value()]() -> common::Result<std::optional<platform::SigningKey>> {
                return std::optional<platform::SigningKey>(key);
            });
    }

    if (const common::Status loaded = window.LoadIt(options.script); !loaded.ok()) {
        err("pakbuild: cannot read the script: " + loaded.ToString() + "\n");
        return kExitUsage;
    }
    // An empty --output leaves the field empty, which the build takes as the default package
    // folder, C:\<program name>.install as kUsage gives it.
    window.txtNSOutput.SetText(options.output);
    const bool isEnglish = options.language == common::package::Language::English;
    // Registered before the build starts, because the language window opens during the build.
    // Index 1 is picked for English and 0 for Russian, then cmdYes is clicked.
    host.ExpectModal("frmCodePage", [&host, isEnglish](ui::Form& form) {
        host.Select(form, "cboLangCode", isEnglish ? 1 : 0);
        host.Click(form, "cmdYes");
    });
    // Read from the loaded script, so this must follow LoadIt.
    if (window.Model().archivePayload)
        host.ExpectModal("frmArchiving");
    // Without --single-file, the Build button is clicked as a user would click it. Otherwise
    // BuildSingleFile runs and its result is dropped, because in both cases the outcome is read
    // from the build's counters below.
    if (options.singleFile.empty())
        host.Click(window, "cmdBuild");
    else
        (void)build.BuildSingleFile(options.singleFile);
    // Boxes are recorded during the build and printed only after it returns, one err line each.
    for (const ui::headless::MessageBoxRecord& box : host.MessageBoxes())
        err("pakbuild: " + box.text + "\n");
    // A build that did not complete, any counted error or any unsigned program gives kExitErrors;
    // the warning count plays no part.
    return build.Completed() && build.ErrorCount() == 0 && build.SigningFailures() == 0 ? kExitOk
                                                                                        : kExitErrors;
}

} // namespace pakbuild
