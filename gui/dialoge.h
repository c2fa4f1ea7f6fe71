#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace gui {

// The application title the programs show in captions and dialogs ("Zeigerle 1.0").
void setzeTitel(const QString& titel);
QString titel();

// Every box the programs show passes through here, so tests can answer it without a modal loop.
struct Dialog {
    enum class Art { Nachricht, Fehler, Frage };
    Art art;
    QString titel;
    QString text;          // as shown: full stop added to errors, "\r" as line break in questions
    bool vorgabeJa = true; // a question's default button (Enter): "Ja", else "Nein"
};
// Returns the answer to a question (true = "Ja"); ignored for the other kinds.
using DialogSeam = std::function<bool(const Dialog&)>;
void setzeDialogSeam(DialogSeam seam); // empty: real boxes

// Modal message: title = application title, one OK button, no icon, centred.
void zeigeNachricht(QWidget* eltern, const QString& text);
// The error box at a handler's boundary: error icon, application title, OK; a full stop is
// appended when the last character sorts above ".".
void zeigeFehler(QWidget* eltern, const QString& text);
QString fehlerText(const QString& text);
// Question: caption "Achtung !!!", question icon, "Ja" and "Nein"; "\r" breaks the line.
// Escape answers "Nein"; Enter gives the default, "Ja" unless a wrong "Ja" would do harm.
enum class Vorgabe { Ja, Nein };
bool frage(QWidget* eltern, const QString& text, Vorgabe vorgabe = Vorgabe::Ja);

// The desktop's dialog for a file to read or to write; tests answer through the seam. Empty
// when cancelled.
struct DateiDialog {
    enum class Art { Oeffnen, Speichern };
    Art art;
    QString titel;
    QString vorschlag; // path offered: a folder, or a file name to write
    QString filter;    // "Lesezeichen (*.html *.htm);;Alle Dateien (*)"
};
using DateiDialogSeam = std::function<QString(const DateiDialog&)>;
void setzeDateiDialogSeam(DateiDialogSeam seam); // empty: the real dialog
QString waehleDatei(QWidget* eltern, const DateiDialog& dialog);

// A pick from a list, where neu allows a text of one's own; nothing when cancelled.
struct Auswahl {
    QString titel;
    QString text;
    QStringList moeglichkeiten;
    int vorgabe = 0;
    bool neu = false;
};
using AuswahlSeam = std::function<std::optional<QString>(const Auswahl&)>;
void setzeAuswahlSeam(AuswahlSeam seam); // empty: the real dialog
std::optional<QString> waehle(QWidget* eltern, const Auswahl& auswahl);

// The shell's "open": a text with a URL scheme opens as that URL, anything else as a local path
// (relative ones from the working folder). The result is ignored.
using OeffnenSeam = std::function<void(const QString&)>;
void setzeOeffnenSeam(OeffnenSeam seam); // empty: the desktop's handler
void oeffne(const QString& ziel);
// A link that a user typed or a page holds: a script link is not opened (pages::Abweisung).
void oeffneLink(const QString& link);

// The site's help page; where the folder has none, a message says so instead.
void oeffneHilfe(QWidget* eltern);

// Runs an event handler's work; a file error ends the action there and shows the error box,
// a refused input the plain message, and the program goes on (no exception may cross Qt's
// event loop).
void handlerGrenze(QWidget* eltern, const std::function<void()>& arbeit);

// Calls start exactly once per run: at the window's first activation or, where nothing
// activates it (no window manager), right after it was first shown.
void beiErsterAktivierung(QWidget* fenster, std::function<void()> start);

// Whether there is a display to open a window on (Qt would abort obscurely without one); needs
// no application object.
bool bildschirmVorhanden();
// The same, with a plain word on stderr on what is missing and how to get it when there is none.
bool bildschirmDa(const char* programm);

// The designed font at a pixel height; the system's sans-serif stands in where it is missing.
void setzeSchrift(QWidget* widget, int pixelHoehe);

} // namespace gui
