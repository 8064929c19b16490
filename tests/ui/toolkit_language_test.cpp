/*
 * Checks that texts Qt itself supplies, in a text box's context menu and on standard dialog
 * buttons, come out in Portuguese. SetUpApplication runs once, before any widget exists, because
 * it installs the translation these texts come from. Each test then gets a fresh result window,
 * and compares the labels it gathers, stripped of accelerator marks, with the expected words.
 */
#include "ApplicationSetup.h"
#include "ModalDriver.h"
#include "UResul.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// The toolkit's own texts, whatever the system's locale (the test runs under C.UTF-8 and
// en_US.UTF-8).
class ToolkitLanguageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm2> form;

    // The texts of the menu that a right click on `box` opens, without accelerator marks
    // or shortcuts; the menu is closed again.
    static QStringList contextMenuTexts(QPlainTextEdit* box) {
        const QPoint place(10, 10);
        QContextMenuEvent event(QContextMenuEvent::Mouse, place,
                                box->viewport()->mapToGlobal(place));
        // The menu opens without blocking, so this call returns and the wait below can look for
        // the popup. If none appears in time the list stays empty, and the caller's comparison
        // fails.
        QApplication::sendEvent(box->viewport(), &event);
        QStringList texts;
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 10000))
            return texts;
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // The texts are copied before the menu closes, as its actions may go with it. For example,
        // "&Copiar\tCtrl+C" becomes "Copiar".
        for (const QAction* action : menu != nullptr ? menu->actions() : QList<QAction*>())
            if (!action->isSeparator())
                texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
        QApplication::activePopupWidget()->close();
        return texts;
    }

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() {
        form = std::make_unique<TForm2>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), ActivationLimit));
    }
    void cleanup() { form.reset(); }

    void resultBoxMenuSpeaksPortuguese() {
        form->AppendLine(0, QStringLiteral("Você mostra muita inclinação para as artes."));
        auto* box = form->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        box->selectAll();
        const QStringList texts = contextMenuTexts(box);
        QCOMPARE(texts, (QStringList{QStringLiteral("Copiar"), QStringLiteral("Selecionar tudo")}));
    }

    void standardButtonsSpeakPortuguese() {
        QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No |
                                 QDialogButtonBox::Cancel | QDialogButtonBox::Close);
        QStringList texts;
        for (const QAbstractButton* button : buttons.buttons())
            texts << button->text().remove(QLatin1Char('&'));
        // Sorted, so that the comparison does not depend on the order in which the box lists its
        // buttons.
        texts.sort();
        QCOMPARE(texts, (QStringList{QStringLiteral("Cancelar"), QStringLiteral("Fechar"),
                                     QStringLiteral("Não"), QStringLiteral("Sim")}));
    }
};

QTEST_MAIN(ToolkitLanguageTest)
#include "toolkit_language_test.moc"
