// bench/ScriptBench.cpp: reading and writing a script whose file list has 100,000 entries, and adding one
// file to such a script in a document window (one regeneration). Prints milliseconds; not a test.
#include "platform/host/HostClock.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/HostFileSystem.h"
#include "platform/host/HostProcesses.h"
#include "platform/host/HostShell.h"
#include "platform/host/Registry_host.h"
#include "script/editor/FrmMain.h"
#include "script/format/ScriptReader.h"
#include "script/format/ScriptWriter.h"
#include "script/model/FileListGroups.h"
#include "ui/headless/HeadlessHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace {

constexpr int kEntries = 100000;
constexpr int kRuns = 7;

struct Timing {
    double wallMs = 1e300;
    double cpuMs = 1e300; // the process's processor time: what the work costs on an idle machine
};

// The best of several runs: the figures least disturbed by the rest of the machine.
Timing Best(const std::function<void()>& work, int runs = kRuns) {
    Timing best;
    for (int run = 0; run < runs; ++run) {
        const std::clock_t cpuStart = std::clock();
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        const double cpu = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        best.wallMs = std::min(best.wallMs, took.count());
        best.cpuMs = std::min(best.cpuMs, cpu);
    }
    return best;
}

void Print(const char* what, const Timing& timing, const char* note = "") {
    std::printf("%-22s %8.1f ms wall %8.1f ms processor%s\n", what, timing.wallMs, timing.cpuMs, note);
}

// What the real window would hear of: one list change a refill, one text change a regeneration.
struct ChangeCounter : ui::Observer {
    void ControlChanged(ui::Control& control, ui::Change) override { ++changes[control.Name()]; }
    void FormChanged(ui::Form&) override {}
    std::map<std::string, int> changes;
};

script::Script LargeScript() {
    script::Script script;
    for (int i = 0; i < kEntries; ++i) {
        if (i % 1000 == 0) {
            const std::string name = "Группа " + std::to_string(i / 1000);
            script::AppendGroupBlock(script.files, name, "\\" + name, "Описание группы", true);
        }
        const std::string file = "файл_" + std::to_string(i) + ".dll";
        script.files.display.push_back(file);
        script.files.partner.push_back("C:\\Проекты\\Программа\\bin\\" + file);
    }
    return script;
}

} // namespace

int main() {
    const script::Script large = LargeScript();
    std::string text;
    const Timing write = Best([&] { text = script::format::WriteScriptText(large); });
    const std::string bytes = script::format::ScriptFileBytes(text);
    const Timing encode = Best([&] { (void)script::format::ScriptFileBytes(text); });
    script::Script readScript;
    const Timing read = Best([&] { (void)script::format::ReadScript(bytes, readScript); });
    if (readScript.files.display.size() != large.files.display.size()) {
        std::fprintf(stderr, "script bench: the script did not read back\n");
        return 1;
    }

    // A document window holding the large script; adding one file is one command, so one regeneration.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "pakrona-script-bench";
    std::filesystem::create_directories(root / "c");
    std::ofstream(root / "c" / "large.scp", std::ios::binary) << bytes;
    platform::host::HostFileSystem fs({{'C', (root / "c").string()}}, "C:\\");
    platform::host::HostEnvironment env(std::map<std::string, std::string>{{"TEMP", "C:\\"}});
    platform::host::HostRegistry registry;
    platform::host::HostProcesses processes(fs, registry);
    platform::host::HostShell shell(fs, env);
    platform::host::HostClock clock;
    platform::Platform platform{fs, env, processes, registry, shell, clock};
    ui::headless::HeadlessHost host;
    script::FrmMain form(host, platform);
    form.Show();
    // Once: a second read of the same file into the window would change no field and so not regenerate.
    bool loaded = false;
    ChangeCounter counter;
    form.SetObserver(&counter);
    const Timing open = Best(
        [&] {
            loaded = form.LoadIt("C:\\large.scp").ok();
            host.AdvanceTime(1);
        },
        1);
    form.SetObserver(nullptr);
    int regenerations = 0;
    form.txtScript.onChange = [&] { ++regenerations; };
    const Timing add = Best([&] {
        form.AddToListItem("new.dll");
        form.AddToListItem2("C:\\new.dll");
        form.Regenerate();
    });
    std::filesystem::remove_all(root);
    if (!loaded) {
        std::fprintf(stderr, "script bench: the window could not read the script\n");
        return 1;
    }

    std::printf("script with %d file entries (%zu list lines, %.1f MB)\n", kEntries,
                large.files.display.size(), static_cast<double>(bytes.size()) / (1024.0 * 1024.0));
    Print("write (regeneration)", write);
    Print("encode to file bytes", encode);
    Print("read", read);
    Print("open in a window", open, "  (read, list controls, regeneration)");
    std::printf("changes while opening: file list %d, partner list %d, script text %d (the text read, then "
                "one regeneration)\n",
                counter.changes["lstFiles"], counter.changes["List1"], counter.changes["txtScript"]);
    Print("add one file", add, "  (one regeneration)");
    std::printf("regenerations while adding %d files one by one: %d\n", kRuns, regenerations);
    return 0;
}
