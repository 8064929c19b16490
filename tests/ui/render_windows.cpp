// Renders the real windows to PNG files, for a look at them without a desktop:
//   QT_QPA_PLATFORM=offscreen render_windows <folder>
#include "ApplicationSetup.h"
#include "AreaTexts.h"
#include "UQuest.h"
#include "UResul.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTextStream>

#include <array>

namespace {

bool Save(QWidget& window, const QDir& folder, const QString& name) {
    window.show();
    QApplication::processEvents();
    const QString path = folder.filePath(name);
    const bool saved = window.grab().save(path);
    QTextStream(stdout) << (saved ? "wrote " : "could not write ") << path << '\n';
    window.hide();
    return saved;
}

} // namespace

int main(int argc, char* argv[]) {
    ChoosePlatform();
    QApplication app(argc, argv);
    SetUpApplication();
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    // Told apart by a suffix, such as "-150" for pictures at 150 %.
    const QString suffix = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    TForm1 questionnaire;
    Form1 = &questionnaire;
    // A few ticks, so that the picture shows both states.
    for (const char* name : {"CheckBox2", "CheckBox27", "CheckBox41", "CheckBox66"})
        questionnaire.findChild<QCheckBox*>(QString::fromLatin1(name))->setChecked(true);
    for (int tick = 0; tick < 30; ++tick)
        questionnaire.Timer1Timer();
    if (!Save(questionnaire, folder, QStringLiteral("questionnaire-window%1.png").arg(suffix)))
        return 1;

    TForm2 result;
    // A typical result, the longest text first (indices into the area texts).
    const std::array<std::size_t, 3> shownAreas{4, 1, 7};
    for (std::size_t rank = 0; rank < shownAreas.size(); ++rank)
        result.AppendLine(rank, QString::fromUtf8(assessment::AreaTexts[shownAreas[rank]]));
    return Save(result, folder, QStringLiteral("result-window%1.png").arg(suffix)) ? 0 : 1;
}
