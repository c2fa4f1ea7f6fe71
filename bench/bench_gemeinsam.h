#pragma once

// What the benchmark programs share: the page they work on, the floor's resident buffer, and peak
// memory measured in fresh processes.

#include "seite.h"
#include "zeilenliste.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bank {

inline const QString stempel = QStringLiteral("15.12.2026 09:05:00");

// A category page of n entries as zeigerle writes it; the descriptions came in no order.
inline QByteArray seiteMit(int n) {
    pages::Zeilenliste unsort, sort(pages::Zeilenliste::Art::Sortiert);
    unsort.addAll(
        pages::seitenKopf(pages::KopfArt::Unter, {"Zeigerle 1.0", "Absender: u1 an PC7", "Musik", stempel}));
    for (int i = 0; i < n; ++i)
        sort.add(pages::eintragszeile(QStringLiteral("Beschreibung Nummer %1 mit Text").arg(i * 7919LL % n),
                                      QStringLiteral("http://www.example.org/seite/%1.html").arg(i),
                                      QStringLiteral("Absender: u1 an PC7 ") + stempel));
    unsort.addAll(sort.zeilen());
    unsort.addAll(pages::seitenFuss());
    return pages::zeilenZuBytes(unsort.zeilen());
}

// The least work that leaves a file's bytes on disk: read into a buffer that is resident
// already (a fresh one would pay its first-touch page faults, which the work partly avoids),
// then one write and one fdatasync.
class Puffer {
public:
    explicit Puffer(qint64 groesse)
        : m_bytes(std::size_t(groesse) + 4096) {
        std::memset(m_bytes.data(), 'x', m_bytes.size());
    }

    // Returns the number of bytes read.
    qint64 lies(const char* name) {
        const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            std::abort();
        qint64 gelesen = 0;
        for (ssize_t n;
             (n = ::read(fd, m_bytes.data() + gelesen, m_bytes.size() - std::size_t(gelesen))) > 0;)
            gelesen += n;
        ::close(fd);
        return gelesen;
    }

    void schreibe(const char* name, qint64 n, bool dauerhaft) {
        const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, m_bytes.data(), std::size_t(n)) != n)
            std::abort();
        if (dauerhaft && ::fdatasync(fd) != 0)
            std::abort();
        ::close(fd);
    }

    // n bytes as a copy beside name, made durable, then renamed onto name: what a safe write of
    // a page leaves.
    void ersetze(const char* name, qint64 n) {
        const std::string kopie = std::string(".~") + name + ".boden";
        schreibe(kopie.c_str(), n, true);
        if (::rename(kopie.c_str(), name) != 0)
            std::abort();
    }

private:
    std::vector<char> m_bytes;
};

// Before the application object: windows on the offscreen platform, and the runtime folder Qt
// asks for where no session made one.
inline void ohneBildschirm() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray pfad = "/tmp/zeigerle-bench-laufzeit-" + QByteArray::number(::getuid());
        ::mkdir(pfad.constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", pfad);
    }
}

inline qint64 groesse(const char* name) {
    struct stat st {};
    return ::stat(name, &st) == 0 ? qint64(st.st_size) : -1;
}

// A file put in place without the programs' write; a page as they leave it, without a write bit.
inline void legeHin(const char* name, const QByteArray& bytes, mode_t modus = 0444) {
    ::unlink(name);
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modus);
    if (fd < 0 || ::write(fd, bytes.constData(), std::size_t(bytes.size())) != bytes.size())
        std::abort();
    ::close(fd);
}

inline long spitzeKiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// The peak resident set of this program run afresh with these arguments; the run prints it
// as its last line (spitzeMelden).
inline long spitzeEinesLaufs(const QStringList& argumente) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), argumente);
    if (!p.waitForFinished(600'000) || p.exitCode() != 0)
        std::abort();
    const QList<QByteArray> zeilen = p.readAllStandardOutput().trimmed().split('\n');
    return zeilen.last().toLong();
}

inline void spitzeMelden() {
    std::printf("%ld\n", spitzeKiB());
}

// The median of three fresh runs, each after vorher().
template <typename Vorher> long spitzeMedian(const QStringList& argumente, Vorher vorher) {
    std::vector<long> werte;
    for (int i = 0; i < 3; ++i) {
        vorher();
        werte.push_back(spitzeEinesLaufs(argumente));
    }
    std::sort(werte.begin(), werte.end());
    return werte[1];
}

inline void speicherZeile(const char* was, double seiteKiB, long spitze, long leer) {
    std::printf("%-36s file %8.0f KiB, peak %8ld KiB, idle %8ld KiB, work %8ld KiB, work/file %.1f\n", was,
                seiteKiB, spitze, leer, spitze - leer, double(spitze - leer) / seiteKiB);
}

} // namespace bank
