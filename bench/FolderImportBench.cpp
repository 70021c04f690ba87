// bench/FolderImportBench.cpp: the folder import in the groups mode into a document window, for folders of
// 12,500 to 100,000 files in 100 subfolders: the whole command (walk, entries, one refill of the lists,
// one regeneration), its time per file, and how often the lists and the script text changed. Prints
// milliseconds; not a test.
#include "platform/host/HostClock.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/HostFileSystem.h"
#include "platform/host/HostProcesses.h"
#include "platform/host/HostShell.h"
#include "platform/host/Registry_host.h"
#include "script/editor/FrmMain.h"
#include "ui/headless/HeadlessHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

constexpr int kSubfolders = 100;
constexpr int kSizes[] = {12500, 25000, 50000, 100000};
constexpr int kRuns = 3;

// What the real window would hear of: one change a refill or regeneration.
struct ChangeCounter : ui::Observer {
    void ControlChanged(ui::Control& control, ui::Change) override { ++changes[control.Name()]; }
    void FormChanged(ui::Form&) override {}
    std::map<std::string, int> changes;
};

void MakeTree(const std::filesystem::path& folder, int files) {
    std::filesystem::remove_all(folder);
    for (int i = 0; i < files; ++i) {
        const std::filesystem::path sub = folder / ("Папка " + std::to_string(i % kSubfolders));
        if (i < kSubfolders)
            std::filesystem::create_directories(sub);
        std::ofstream(sub / ("файл_" + std::to_string(i) + ".dll"));
    }
}

struct Run {
    double wallMs = 0;
    double cpuMs = 0; // the process's processor time: what the work costs on an idle machine
    std::size_t entries = 0;
    int listChanges = 0;
    int textChanges = 0;
};

// One "Добавить &папку" in a new document window, through the dialog and the picker.
Run ImportOnce(platform::Platform& platform) {
    ui::headless::HeadlessHost host;
    script::FrmMain form(host, platform);
    form.Show();
    host.AdvanceTime(1);
    host.ExpectModal("frmAddFolder", [&host](ui::Form& dialog) {
        host.Click(dialog, "optAddGroups");
        host.ExpectBrowseForFolder("C:\\Дерево");
        host.Click(dialog, "cmdOK");
    });
    ChangeCounter counter;
    form.SetObserver(&counter);
    const std::clock_t cpuStart = std::clock();
    const auto start = std::chrono::steady_clock::now();
    host.Click(form, "cmdAddFolder");
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    Run run;
    run.cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    run.wallMs = took.count();
    form.SetObserver(nullptr);
    run.entries = form.Model().files.display.size();
    run.listChanges = counter.changes["lstFiles"];
    run.textChanges = counter.changes["txtScript"];
    return run;
}

} // namespace

int main() {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "pakrona-import-bench";
    std::filesystem::create_directories(root / "c");
    platform::host::HostFileSystem fs({{'C', (root / "c").string()}}, "C:\\");
    platform::host::HostEnvironment env(std::map<std::string, std::string>{{"TEMP", "C:\\"}});
    platform::host::HostRegistry registry;
    platform::host::HostProcesses processes(fs, registry);
    platform::host::HostShell shell(fs, env);
    platform::host::HostClock clock;
    platform::Platform platform{fs, env, processes, registry, shell, clock};

    std::printf("%9s %9s %10s %14s %12s %18s\n", "files", "entries", "wall ms", "processor ms", "us per file",
                "changes lst/text");
    for (const int files : kSizes) {
        MakeTree(root / "c" / "Дерево", files);
        // The best of a few runs: the figures least disturbed by the rest of the machine.
        Run best = ImportOnce(platform);
        for (int i = 1; i < kRuns; ++i) {
            const Run run = ImportOnce(platform);
            best.wallMs = std::min(best.wallMs, run.wallMs);
            best.cpuMs = std::min(best.cpuMs, run.cpuMs);
        }
        if (best.entries != static_cast<std::size_t>(files + 7 * kSubfolders)) {
            std::fprintf(stderr, "folder import bench: %zu entries for %d files\n", best.entries, files);
            return 1;
        }
        std::printf("%9d %9zu %10.1f %14.1f %12.2f %11d/%d\n", files, best.entries, best.wallMs, best.cpuMs,
                    1000.0 * best.cpuMs / files, best.listChanges, best.textChanges);
    }
    std::filesystem::remove_all(root);
    return 0;
}
