// What the window tests share: a window opened on a fixture folder with its messages recorded,
// the timer's tick, and the command-line tool's picture of the same program.
#pragma once

#include <sstream>

#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QStringList>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include "cli/commands.h"
#include "render/bitmap.h"
#include "ui/perfoview.h"

namespace tolescope::testing {

inline QString FixtureFolder(const char* name) {
    return QStringLiteral(TOLESCOPE_FIXTURES "/ui/") + QString::fromLatin1(name);
}

// A window made in `folder` (which becomes the current folder first, as the program's start
// does), with every message box recorded in `Messages` and every question in `Questions`. A
// question takes the next of `Answers` (an index among its answers), or when none is left the
// answer that carries on as asked.
struct WindowInFolder {
    explicit WindowInFolder(const QString& folder) {
        // The window's settings (recent files, language) go to a test location, never the user's.
        QStandardPaths::setTestModeEnabled(true);
        QDir::setCurrent(folder);
        Window = std::make_unique<Tperfoview>([this](const QString& text) { Messages << text; });
        Window->SetQuestionHook([this](const Question& question) {
            Questions << question.Text;
            return Answers.isEmpty() ? question.ProceedAnswer : Answers.takeFirst();
        });
    }
    Tperfoview& operator*() { return *Window; }
    Tperfoview* operator->() { return Window.get(); }

    QStringList Messages;
    QStringList Questions;
    QList<int> Answers;
    std::unique_ptr<Tperfoview> Window;
};

// Waits past one tick of Timer1.
// The refresh's next tick (Timer1 copies the picture to the screen every 50 ms), however late
// a loaded machine runs it; a fixed wait when the refresh is off.
inline void WaitForTick(const Tperfoview& w) {
    if (w.Timer1 == nullptr || !w.Timer1->isActive()) {
        QTest::qWait(120);
        return;
    }
    QSignalSpy tick(w.Timer1, &QTimer::timeout);
    tick.wait(5000);
}

// `tolescope-cli render FILE -o OUT.png ARGS...`, run in-process; a null image on failure.
inline QImage RenderWithCli(const QString& file, const QStringList& extra = {}) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("render.png"));
    cli::Args args{file.toStdString(), "-o", out.toStdString()};
    for (const QString& a : extra) args.push_back(a.toStdString());
    std::ostringstream stdoutText;
    std::ostringstream stderrText;
    const int code = cli::Render(args, stdoutText, stderrText);
    if (code != 0) {
        qWarning("render failed (%d): %s", code, stderrText.str().c_str());
        return {};
    }
    return QImage(out).convertToFormat(QImage::Format_RGB32);
}

// The bitmap as an opaque RGB32 picture, as the paint box shows it.
inline QImage PictureOf(const Bitmap& bitmap) {
    QImage picture(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) picture.setPixel(x, y, bitmap.Pixel(x, y) | 0xFF000000u);
    }
    return picture;
}

inline bool AllWhite(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != 0xFFFFFFFFu) return false;
        }
    }
    return !picture.isNull();
}

}  // namespace tolescope::testing
