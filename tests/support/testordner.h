#pragma once

// Shared by the tests: a fresh working folder per test, and byte-level file helpers.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

class Testordner {
public:
    Testordner()
        : m_alt(QDir::currentPath()) {
        QDir::setCurrent(m_dir.path());
    }
    ~Testordner() {
        // Pages end read-only; make the folder removable again.
        QDir d(m_dir.path());
        for (const QString& n : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::setPermissions(d.filePath(n), QFile::ReadOwner | QFile::WriteOwner);
        QDir::setCurrent(m_alt);
    }
    QString pfad() const { return m_dir.path(); }

    static void schreibe(const QString& name, const QByteArray& inhalt) {
        QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner);
        QFile f(name);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write fixture %s", qPrintable(name));
        f.write(inhalt);
    }
    // Removes a page, which is read-only: Windows refuses to remove such a file.
    static bool entferne(const QString& name) {
        QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner);
        return QFile::remove(name);
    }
    static QByteArray lies(const QString& name) {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return f.readAll();
    }
    // Read-only as a mode, whoever runs the test (root writes through it anyway).
    static bool istSchreibgeschuetzt(const QString& name) {
        return QFile::exists(name) &&
               !(QFile::permissions(name) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    }
    // Under Wine the tests run as an ordinary user (root writes read-only files there too).
#ifdef Q_OS_WIN
    static bool istRoot() {
        return false;
    }
#else
    static bool istRoot() {
        return ::geteuid() == 0;
    }
#endif

private:
    QString m_alt;
    QTemporaryDir m_dir;
};
