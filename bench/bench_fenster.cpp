// zeigerle started as a user starts it, a fresh process on a copy of the demo site, until its
// window is shown and its start-up has run (the category list read and sorted, the overview and
// the pages written, the selector filled), beside an empty Qt window started and ended the same
// way. The window probe of the tests, preloaded into both, says when: it prints its line once
// the handler that set the window's title has returned. Offscreen and, where Xvfb is installed,
// on a virtual X display. Run by bench.sh.

#include "bench_gemeinsam.h"
#include "wechsel.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

enum Plattform : int { offscreen = 0, xvfb = 1 };

// A virtual X display for the whole run, started on first use.
class Anzeige {
public:
    ~Anzeige() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
            ::close(m_nummernRohr);
        }
    }

    // ":N", or empty when there is no Xvfb.
    const std::string& name() {
        if (!m_versucht)
            starten();
        return m_name;
    }

private:
    // A display number few others pick, as other programs here may run displays of their own.
    void starten() {
        m_versucht = true;
        for (int nummer = 300 + int(::getpid() % 300), versuch = 0; versuch < 10 && m_name.empty(); ++versuch)
            versuchen(nummer + versuch);
    }

    void versuchen(int nummer) {
        int rohr[2];
        // Only the display gets the end it writes to.
        if (::pipe(rohr) != 0 || ::fcntl(rohr[0], F_SETFD, FD_CLOEXEC) != 0)
            std::abort();
        std::vector<std::string> argumente{"Xvfb",        ':' + std::to_string(nummer),
                                           "-displayfd",  std::to_string(rohr[1]),
                                           "-nolisten",   "tcp",
                                           "-screen",     "0",
                                           "1280x1024x24"};
        std::vector<char*> argv;
        argv.reserve(argumente.size() + 1);
        for (std::string& a : argumente)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t aktionen;
        posix_spawn_file_actions_init(&aktionen);
        posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int fehler = posix_spawnp(&pid, "Xvfb", &aktionen, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&aktionen);
        ::close(rohr[1]);
        // The number arrives once the display takes connections; nothing, when it could not start.
        char puffer[32] = {};
        const ssize_t n = fehler == 0 ? ::read(rohr[0], puffer, sizeof puffer - 1) : 0;
        if (n > 0) {
            m_pid = pid;
            m_name = ':' + std::to_string(nummer);
            // It writes the number again now and then and ends when nobody can read it.
            m_nummernRohr = rohr[0];
            return;
        }
        ::close(rohr[0]);
        if (fehler == 0)
            ::waitpid(pid, nullptr, 0);
    }

    pid_t m_pid = -1;
    int m_nummernRohr = -1;
    bool m_versucht = false;
    std::string m_name;
};

Anzeige& anzeige() {
    static Anzeige a;
    return a;
}

// A copy of the demo site in a folder of its own, as run.sh makes one.
fs::path demoKopie() {
    std::string muster = (fs::temp_directory_path() / "zeigerle-bench-fenster-XXXXXX").string();
    if (!::mkdtemp(muster.data()))
        std::abort();
    fs::copy(ZEIGERLE_DEMO, muster, fs::copy_options::recursive);
    return muster;
}

// What each start is told; the rest of the environment as inherited.
constexpr const char* ersetzt[] = {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY=", "LD_PRELOAD="};

std::vector<std::string> umgebung(Plattform plattform) {
    std::vector<std::string> u;
    const auto gesetzt = [](const std::string& eintrag) {
        return std::any_of(std::begin(ersetzt), std::end(ersetzt),
                           [&](const char* name) { return eintrag.rfind(name, 0) == 0; });
    };
    for (char** e = environ; *e; ++e)
        if (!gesetzt(*e))
            u.emplace_back(*e);
    u.push_back(std::string("LD_PRELOAD=") + ZEIGERLE_FENSTERPROBE);
    if (plattform == offscreen)
        u.push_back("QT_QPA_PLATFORM=offscreen");
    else
        u.push_back("DISPLAY=" + anzeige().name());
    return u;
}

// Starts the program in the folder and returns the seconds until the probe's line arrived;
// the program's own ending is not timed.
double einStart(const char* programm, const fs::path& ordner, std::vector<std::string> u) {
    std::vector<char*> envp;
    envp.reserve(u.size() + 1);
    for (std::string& s : u)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string name = programm;
    char* argv[] = {name.data(), nullptr};

    int rohr[2];
    if (::pipe2(rohr, O_CLOEXEC) != 0)
        std::abort();
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], 1);
    // What the program says on its error channel is shown only when the start went wrong.
    std::string meldungen = (fs::temp_directory_path() / "zeigerle-bench-fenster-meldungen-XXXXXX").string();
    const int meldungenFd = ::mkostemp(meldungen.data(), O_CLOEXEC);
    if (meldungenFd < 0)
        std::abort();
    ::unlink(meldungen.c_str());
    posix_spawn_file_actions_adddup2(&aktionen, meldungenFd, 2);
    posix_spawn_file_actions_addchdir_np(&aktionen, ordner.c_str());

    pid_t pid = -1;
    const auto anfang = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, programm, &aktionen, nullptr, argv, envp.data()) != 0)
        std::abort();
    posix_spawn_file_actions_destroy(&aktionen);
    ::close(rohr[1]);

    std::string gelesen;
    double sekunden = -1;
    char puffer[4096];
    for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;) {
        gelesen.append(puffer, std::size_t(n));
        if (sekunden < 0 && gelesen.find('\n') != std::string::npos)
            sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
    }
    ::close(rohr[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (sekunden < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        gelesen.find(" visible\n") == std::string::npos) {
        std::string fehler(std::size_t{64} * 1024, '\0');
        fehler.resize(
            std::size_t(std::max<ssize_t>(0, ::pread(meldungenFd, fehler.data(), fehler.size(), 0))));
        std::fprintf(stderr, "%s, status %d:\n%s%s\n", programm, status, gelesen.c_str(), fehler.c_str());
        std::abort();
    }
    ::close(meldungenFd);
    return sekunden;
}

// One start on a fresh copy of the demo site, in ms.
double starten(const char* programm, const std::vector<std::string>& u, bool startWirdGeprueft) {
    const fs::path ordner = demoKopie();
    const double ms = einStart(programm, ordner, u) * 1000;
    // The start-up's work is part of what was timed: the overview must be there.
    if (startWirdGeprueft && !fs::exists(ordner / "index.html"))
        std::abort();
    fs::remove_all(ordner);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    bank::ohneBildschirm(); // the runtime folder Qt asks for, inherited by both programs
    bank::Wechsel w(argc, argv);
    for (const Plattform plattform : {offscreen, xvfb}) {
        const std::string name =
            plattform == offscreen ? "zeigerle started, window shown and start-up done, demo site, offscreen"
                                   : "the same on Xvfb, no window manager";
        if (plattform == xvfb && anzeige().name().empty()) {
            std::printf("%s: skipped, no Xvfb (Debian package xvfb)\n", name.c_str());
            continue;
        }
        const std::vector<std::string> u = umgebung(plattform);
        w.reihe(
            name, 11, {}, [&u] { return starten(ZEIGERLE_PROGRAMM, u, true); },
            [&u] { return starten(ZEIGERLE_LEERES_FENSTER, u, false); });
    }
    w.tabelle();
    return 0;
}
