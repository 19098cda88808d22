/*
 * Drives a rich text editor widget through its toolbar actions, combo boxes and caret moves, then
 * reads the outcome back from the QTextDocument as a list of run formats. init builds a fresh
 * editor for each test and replaces its three dialog hooks with lambdas, which log every request
 * in m_answers and return whatever reply the test has stored there. A test that reaches a dialog
 * therefore fills m_answers first, triggers the action next, and then compares both the log and
 * the document. Many checks ask whether a format property exists at all, because an absent
 * property and an explicit default are different formats to Qt.
 */
#include "ControlsTestSupport.h"

#include <Oxal_FormattedEdit.h>
#include <Oxal_FormattedEditImages.h>
#include <Oxal_ImageList.h>
#include <Oxal_Menus.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What the editor's dialogs were asked and what they answer.
struct FormattedEditAnswers {
    // One entry for each opening of the colour dialog, holding the colour it started at; an empty
    // list proves that it never opened.
    QList<QColor> colorStarts;
    QList<TOxalFontChoice> fontStarts;
    // Caption and text joined by "|", so that one string comparison covers both.
    QStringList questions;
    // An empty optional stands for a dialog the user cancelled.
    std::optional<QColor> color;
    std::optional<TOxalFontChoice> font;
    // Cancel is the reply that changes nothing, so a test that forgets to set an answer does not
    // alter the document through a question.
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
};

// The lambdas keep a reference to answers, so that object must outlive every use of the editor's
// dialogs. A reply may be changed between two triggers, and the next call sees the new one.
void answerFormattedEditDialogs(TOxalFormattedEdit &edit, FormattedEditAnswers &answers)
{
    edit.Dialogs.chooseColor = [&answers](const QColor &start) {
        answers.colorStarts.append(start);
        return answers.color;
    };
    edit.Dialogs.chooseFont = [&answers](const TOxalFontChoice &start) {
        answers.fontStarts.append(start);
        return answers.font;
    };
    edit.Dialogs.ask = [&answers](const QString &caption, const QString &text) {
        answers.questions.append(caption + u"|"_s + text);
        return answers.answer;
    };
}

// Sets the family and the size and no other property. Weight, italic, underline and colours stay
// absent, which the later hasProperty checks and whole-format comparisons depend on.
QTextCharFormat formattedEditFormat(const QString &family, int size)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(size);
    return format;
}

// The formats of the document's runs, in order.
QList<QTextCharFormat> formattedEditRuns(const QTextDocument &document)
{
    // Neighbouring text of the same format forms one fragment, so a text inserted in one format
    // gives one entry, and an empty paragraph gives none. Callers read the first entry with
    // value(0), which yields a default format instead of failing when the list is empty.
    QList<QTextCharFormat> formats;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            formats.append(it.fragment().charFormat());
    return formats;
}

} // namespace

class TestFormattedEdit : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and again before every data row, so no row sees
    // the text, formats or logged questions of the one before.
    void init()
    {
        m_edit = std::make_unique<TOxalFormattedEdit>();
        m_edit->resize(700, 400);
        answerFormattedEditDialogs(*m_edit, m_answers);
        // Clearing the answers after the hooks are installed is fine, since the lambdas refer to
        // the member itself and not to its former contents.
        m_answers = FormattedEditAnswers{};
        m_edit->FillFontNames();
        m_edit->Clear();
    }
    // Destroys the editor while m_answers is still alive, so its hooks never outlast the object
    // they refer to.
    void cleanup() { m_edit.reset(); }

    void toolBarOfTheEditor()
    {
        TOxalImageList images(16, 16);
        Oxal_FillFormattedEditImages(images);
        // The thirteen buttons listed below carry the IntValues 0 to 12, each once, though not in
        // toolbar order.
        QCOMPARE(images.Count(), 13);
        m_edit->SetImages(&images);
        QCOMPARE(m_edit->EditCtlPanel->height(), TOxalFormattedEdit::PanelHeight);
        QStringList shown;
        for (QAction *action : m_edit->ToolBar->actions()) {
            if (action->isSeparator()) {
                shown.append(u"|"_s);
                continue;
            }
            // The cast is not checked at run time, so every action on this bar that is not a
            // separator must be a TOxalAction.
            auto *own = static_cast<TOxalAction *>(action);
            // Packs tooltip, IntValue and checkable flag into one string: "Έντονα:0:1" is the bold
            // button with value 0 that stays pressed. One list comparison then covers order,
            // grouping and flags together.
            shown.append(u"%1:%2:%3"_s.arg(action->toolTip()).arg(own->IntValue).arg(action->isCheckable() ? 1 : 0));
            QCOMPARE(m_edit->ToolBar->widgetForAction(action)->size(), QSize(30, 26));
            QVERIFY(!action->icon().isNull());
        }
        QCOMPARE(shown, QStringList({u"Έντονα:0:1"_s, u"Πλάγια:1:1"_s, u"Υπογραμμισμένα:2:1"_s, u"|"_s,
                                     u"Στοίχιση Αριστερά:5:1"_s, u"Στοίχιση στο Μέσο:3:1"_s, u"Στοίχιση Δεξιά:6:1"_s,
                                     u"Πλήρης Στοίχιση:4:1"_s, u"|"_s, u"Μετακίνηση Δεξιά:7:0"_s,
                                     u"Μετακίνηση Αριστερά:8:0"_s, u"|"_s, u"Εφαρμογή Γραμματοσειράς:9:0"_s,
                                     u"Χρώμα Κειμένου:12:0"_s, u"Φόντο Κειμένου:11:0"_s, u"|"_s,
                                     u"Φόντο Παραγράφου:10:0"_s}));
        // Undo and redo exist as actions without a button on the bar; undoAndRedo triggers them
        // directly.
        QVERIFY(!m_edit->ToolBar->actions().contains(m_edit->DoUndoL));
        QVERIFY(!m_edit->ToolBar->actions().contains(m_edit->DoRedoL));
        QVERIFY(!m_edit->cmbFont->isEditable());
        QCOMPARE(m_edit->cmbFont->maxVisibleItems(), 25);
        QVERIFY(m_edit->cmbFont->count() > 0);
        // Sizes can be typed as well as picked, which sizeFromTheCombo uses for the unlisted 13,
        // while a font can only be picked from its list.
        QVERIFY(m_edit->cmbFontSize->isEditable());
        QCOMPARE(m_edit->cmbFontSize->maxVisibleItems(), 20);
        QCOMPARE(m_edit->cmbFontSize->count(), 16);
        QCOMPARE(m_edit->cmbFontSize->itemText(0), u"8"_s);
        QCOMPARE(m_edit->cmbFontSize->itemText(15), u"72"_s);
    }

    // Toggles bold over two runs that differ in family, size, colour and slant. Switching it off
    // must restore each run exactly: an explicit normal weight left behind would be an extra
    // property and would fail the comparison with the formats saved before.
    void boldOnAndOffFindsTheFirstFormatAgain()
    {
        QTextCursor cursor(m_edit->rve->document());
        cursor.insertText(u"Καλημέρα "_s, formattedEditFormat(u"DejaVu Sans"_s, 11));
        QTextCharFormat red = formattedEditFormat(u"DejaVu Serif"_s, 14);
        red.setForeground(QColor(Qt::red));
        red.setFontItalic(true);
        cursor.insertText(u"σας"_s, red);
        const QList<QTextCharFormat> before = formattedEditRuns(*m_edit->rve->document());
        m_edit->rve->selectAll();
        m_edit->DoBoldL->trigger();
        for (const QTextCharFormat &format : formattedEditRuns(*m_edit->rve->document()))
            QCOMPARE(format.fontWeight(), int(QFont::Bold));
        QVERIFY(m_edit->DoBoldL->isChecked());
        m_edit->DoBoldL->trigger();
        QCOMPARE(formattedEditRuns(*m_edit->rve->document()), before);
        QVERIFY(!m_edit->DoBoldL->isChecked());
    }

    void styleButtonsWithoutSelectionSetTheTypingFormat_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("property");
        // The first column is an object name for findChild, the second a QTextFormat property ID.
        // Qt stores underlining under TextUnderlineStyle, hence that ID in the last row.
        QTest::newRow("bold") << u"DoBoldL"_s << int(QTextFormat::FontWeight);
        QTest::newRow("italic") << u"DoItalicsL"_s << int(QTextFormat::FontItalic);
        QTest::newRow("underline") << u"DoUnderL"_s << int(QTextFormat::TextUnderlineStyle);
    }
    void styleButtonsWithoutSelectionSetTheTypingFormat()
    {
        QFETCH(QString, action);
        QFETCH(int, property);
        // findChild returns null for an unknown name, so the names in the data rows must match the
        // objectName of the actions exactly.
        m_edit->findChild<TOxalAction *>(action)->trigger();
        QVERIFY(m_edit->rve->currentCharFormat().hasProperty(property));
        // With nothing selected the toggle can only live in the current typing format; inserting a
        // letter shows that new text really takes it over.
        m_edit->rve->insertPlainText(u"x"_s);
        QVERIFY(formattedEditRuns(*m_edit->rve->document()).value(0).hasProperty(property));
    }

    void sizeFromTheCombo_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("size");
        QTest::newRow("a listed size") << u"14"_s << 14.0;
        QTest::newRow("an unlisted size") << u"13"_s << 13.0;
        QTest::newRow("letters give 10") << u"ab"_s << 10.0;
        // Nothing is applied here, so the expected 12 is the size the inserted text already had.
        // The row above differs: text that is no number does apply a size, namely 10.
        QTest::newRow("empty applies nothing") << QString() << 12.0;
    }
    void sizeFromTheCombo()
    {
        QFETCH(QString, typed);
        QFETCH(double, size);
        // The window has to be shown and active, because the test moves keyboard focus into the
        // combo and checks at the end where it went.
        QVERIFY(showAndActivate(*m_edit));
        m_edit->rve->insertPlainText(u"κείμενο"_s);
        // The selection is made before the focus leaves the text, and the size must still reach it
        // while the combo's line edit is focused.
        m_edit->rve->selectAll();
        QLineEdit *line = m_edit->cmbFontSize->lineEdit();
        focusWidget(line);
        // Emptied first so that the typed characters replace the size shown there instead of
        // joining it; Return then commits the entry.
        line->clear();
        typeText(line, typed);
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(formattedEditRuns(*m_edit->rve->document()).value(0).fontPointSize(), size);
        // Committing a size hands the focus back to the text, so the user can go on typing.
        QVERIFY(m_edit->rve->hasFocus());
    }

    void fontFromTheCombo()
    {
        m_edit->rve->insertPlainText(u"κείμενο"_s);
        m_edit->rve->selectAll();
        // Needs DejaVu Serif installed on the test machine; findText gives -1 otherwise and the
        // next check stops the test.
        const int serif = m_edit->cmbFont->findText(u"DejaVu Serif"_s);
        QVERIFY(serif >= 0);
        m_edit->cmbFont->setCurrentIndex(serif);
        // The handler is called directly because setCurrentIndex from code does not emit
        // activated, which QComboBox keeps for picks by the user.
        m_edit->cmbFontChange();
        QCOMPARE(m_edit->FontName, u"DejaVu Serif"_s);
        QCOMPARE(formattedEditRuns(*m_edit->rve->document()).value(0).fontFamilies().toStringList(),
                 QStringList{u"DejaVu Serif"_s});
    }

    // Showing the caret's format must be a one-way step from document to combos. A font missing
    // from the list leaves the font combo without a selection, but the size is still shown and
    // neither FontName nor the document may change.
    void caretInAFontNotInstalledSelectsNoFont()
    {
        QTextCursor cursor(m_edit->rve->document());
        cursor.insertText(u"άγνωστη"_s, formattedEditFormat(u"No Such Font Here"_s, 16));
        const QList<QTextCharFormat> before = formattedEditRuns(*m_edit->rve->document());
        // A marker value that no font has, so the check below shows that the handler did not write
        // to FontName.
        m_edit->FontName = u"unchanged"_s;
        m_edit->rve->moveCursor(QTextCursor::End);
        m_edit->rveCurTextStyleChanged();
        QCOMPARE(m_edit->cmbFont->currentIndex(), -1);
        QCOMPARE(m_edit->cmbFontSize->currentText(), u"16"_s);
        QCOMPARE(m_edit->FontName, u"unchanged"_s);
        QCOMPARE(formattedEditRuns(*m_edit->rve->document()), before);
        // The flag has to be down once the handler has returned.
        QVERIFY(!m_edit->Ignore_Memo_Changes);
    }

    // Indents move in steps of 20 and are clamped to 0 and 200: 190 + 20 would be 210 and becomes
    // 200, and 10 - 20 would be -10 and becomes 0.
    void indentSteps_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("indent");
        QTest::newRow("right from the margin") << 0 << u"DoIDentL"_s << 20;
        QTest::newRow("right stops at 200") << 200 << u"DoIDentL"_s << 200;
        QTest::newRow("right up to 200") << 190 << u"DoIDentL"_s << 200;
        QTest::newRow("left by 20") << 60 << u"DoUniDentL"_s << 40;
        QTest::newRow("left stops at 0") << 10 << u"DoUniDentL"_s << 0;
    }
    void indentSteps()
    {
        QFETCH(int, start);
        QFETCH(QString, action);
        QFETCH(int, indent);
        QTextCursor cursor(m_edit->rve->document());
        QTextBlockFormat block;
        block.setLeftMargin(start);
        cursor.setBlockFormat(block);
        cursor.insertText(u"πρώτη"_s);
        // The second paragraph gets the same start margin, and the selection spans both, so an
        // action that changed just the caret's paragraph would fail the loop below.
        cursor.insertBlock(block);
        cursor.insertText(u"δεύτερη"_s);
        m_edit->rve->selectAll();
        m_edit->findChild<TOxalAction *>(action)->trigger();
        for (QTextBlock b = m_edit->rve->document()->begin(); b.isValid(); b = b.next())
            QCOMPARE(int(b.blockFormat().leftMargin()), indent);
    }

    void alignmentButtons_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("checked");
        QTest::newRow("centre") << QStringList{u"DoJustCenterL"_s} << int(Qt::AlignHCenter) << u"DoJustCenterL"_s;
        QTest::newRow("right") << QStringList{u"DoJustRightL"_s} << int(Qt::AlignRight) << u"DoJustRightL"_s;
        QTest::newRow("justify") << QStringList{u"DoJustFullL"_s} << int(Qt::AlignJustify) << u"DoJustFullL"_s;
        QTest::newRow("back to left") << QStringList{u"DoJustRightL"_s, u"DoJustLeftL"_s} << int(Qt::AlignLeft)
                                      << u"DoJustLeftL"_s;
        // Triggering a checkable QAction flips it, so a second click on centre would leave no
        // button pressed unless the editor presses it again.
        QTest::newRow("the checked one again keeps it")
            << QStringList{u"DoJustCenterL"_s, u"DoJustCenterL"_s} << int(Qt::AlignHCenter) << u"DoJustCenterL"_s;
        QTest::newRow("left when left already") << QStringList{u"DoJustLeftL"_s} << int(Qt::AlignLeft)
                                                << u"DoJustLeftL"_s;
    }
    void alignmentButtons()
    {
        QFETCH(QStringList, clicks);
        QFETCH(int, alignment);
        QFETCH(QString, checked);
        m_edit->rve->insertPlainText(u"παράγραφος"_s);
        QVERIFY(m_edit->DoJustLeftL->isChecked());
        for (const QString &click : clicks)
            m_edit->findChild<TOxalAction *>(click)->trigger();
        // The mask strips the vertical alignment bits, leaving a value that compares with a single
        // horizontal flag.
        QCOMPARE(int(m_edit->rve->textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask), alignment);
        // Exactly one of the four may be pressed; the object name from the data row tells which.
        for (TOxalAction *action : {m_edit->DoJustLeftL, m_edit->DoJustCenterL, m_edit->DoJustRightL, m_edit->DoJustFullL})
            QCOMPARE(action->isChecked(), action->objectName() == checked);
    }

    // The rows that press two buttons at once reveal the order of precedence: left wins over
    // right, right over centre, centre over justify. With none pressed the answer is justify.
    void alignmentReadFromTheButtons_data()
    {
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<int>("alignment");
        QTest::newRow("left first") << QStringList{u"DoJustLeftL"_s, u"DoJustRightL"_s} << int(Qt::AlignLeft);
        QTest::newRow("then right") << QStringList{u"DoJustRightL"_s, u"DoJustCenterL"_s} << int(Qt::AlignRight);
        QTest::newRow("then centre") << QStringList{u"DoJustCenterL"_s, u"DoJustFullL"_s} << int(Qt::AlignHCenter);
        QTest::newRow("else justify") << QStringList{} << int(Qt::AlignJustify);
    }
    void alignmentReadFromTheButtons()
    {
        QFETCH(QStringList, checked);
        QFETCH(int, alignment);
        // Sets and also clears each button, so the left button, pressed in a fresh editor, is
        // released in the rows that do not name it.
        for (TOxalAction *action : {m_edit->DoJustLeftL, m_edit->DoJustCenterL, m_edit->DoJustRightL, m_edit->DoJustFullL})
            action->setChecked(checked.contains(action->objectName()));
        QCOMPARE(int(m_edit->GetAlignmentFromUI()), alignment);
    }

    // The first paragraph has no alignment of its own and counts as left, the second is set to
    // right. Moving the caret to either end must update the buttons without the test calling a
    // handler.
    void caretParagraphChecksItsAlignment()
    {
        QTextCursor cursor(m_edit->rve->document());
        QTextBlockFormat right;
        right.setAlignment(Qt::AlignRight);
        cursor.insertText(u"αριστερά"_s);
        cursor.insertBlock(right);
        cursor.insertText(u"δεξιά"_s);
        m_edit->rve->moveCursor(QTextCursor::End);
        QVERIFY(m_edit->DoJustRightL->isChecked());
        QVERIFY(!m_edit->DoJustLeftL->isChecked());
        m_edit->rve->moveCursor(QTextCursor::Start);
        QVERIFY(m_edit->DoJustLeftL->isChecked());
        QVERIFY(!m_edit->DoJustRightL->isChecked());
    }

    void backgroundQuestions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("paragraph");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QColor>("current");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QColor>("dialog");
        QTest::addColumn<QColor>("dialogStart");
        QTest::addColumn<QColor>("result");
        const QString text = u"Φόντο Κειμένου|Θέλετε το φόντο του κειμένου να είναι διαφανές;\n"
                             "(Ναί: Διαφανές; Όχι: Επιλογή Χρώματος)"_s;
        const QString para = u"Φόντο Κειμένου|Θέλετε το φόντο της παραγράφου να είναι διαφανές\n"
                             "(Ναί: Διαφανές; Όχι: Επιλογή Χρώματος)"_s;
        // An invalid colour has a meaning in each column: no background at the start, a cancelled
        // dialog, a dialog that must not open, or no background in the result.
        const QColor none, yellow(Qt::yellow), green(Qt::green);
        QTest::newRow("text: yes is transparent") << u"DoFontBackColorL"_s << false << text << yellow
                                                  << int(QMessageBox::Yes) << none << none << none;
        QTest::newRow("text: no from transparent starts at white")
            << u"DoFontBackColorL"_s << false << text << none << int(QMessageBox::No) << green << QColor(Qt::white)
            << green;
        QTest::newRow("text: no starts at the colour") << u"DoFontBackColorL"_s << false << text << yellow
                                                       << int(QMessageBox::No) << green << yellow << green;
        // No opens the dialog at yellow, the dialog returns nothing, and yellow stays.
        QTest::newRow("text: dialog cancelled") << u"DoFontBackColorL"_s << false << text << yellow
                                                << int(QMessageBox::No) << none << yellow << yellow;
        // Green is waiting as the dialog's reply, but cancelling the question must keep the dialog
        // shut, so no start colour is logged and yellow remains.
        QTest::newRow("text: cancel") << u"DoFontBackColorL"_s << false << text << yellow
                                      << int(QMessageBox::Cancel) << green << none << yellow;
        QTest::newRow("paragraph: yes is transparent") << u"DoParagBackColorL"_s << true << para << yellow
                                                       << int(QMessageBox::Yes) << none << none << none;
        QTest::newRow("paragraph: no from transparent starts at white")
            << u"DoParagBackColorL"_s << true << para << none << int(QMessageBox::No) << green << QColor(Qt::white)
            << green;
        QTest::newRow("paragraph: cancel") << u"DoParagBackColorL"_s << true << para << yellow
                                           << int(QMessageBox::Cancel) << green << none << yellow;
    }
    void backgroundQuestions()
    {
        QFETCH(QString, action);
        QFETCH(bool, paragraph);
        QFETCH(QString, question);
        QFETCH(QColor, current);
        QFETCH(int, answer);
        QFETCH(QColor, dialog);
        QFETCH(QColor, dialogStart);
        QFETCH(QColor, result);
        QTextCursor cursor(m_edit->rve->document());
        QTextCharFormat chars = formattedEditFormat(u"DejaVu Sans"_s, 12);
        QTextBlockFormat block;
        // Characters and paragraph get the same starting background, so one setup serves both
        // actions. Without a starting colour the property is left out altogether.
        if (current.isValid()) {
            chars.setBackground(current);
            block.setBackground(current);
        }
        cursor.setBlockFormat(block);
        cursor.insertText(u"φόντο"_s, chars);
        m_edit->rve->selectAll();
        m_answers.answer = QMessageBox::StandardButton(answer);
        m_answers.color = dialog.isValid() ? std::optional<QColor>(dialog) : std::nullopt;
        m_edit->findChild<TOxalAction *>(action)->trigger();
        QCOMPARE(m_answers.questions, QStringList{question});
        QCOMPARE(m_answers.colorStarts, dialogStart.isValid() ? QList<QColor>{dialogStart} : QList<QColor>{});
        // Both kinds of format are copied into their common base type, so the same checks serve
        // characters and paragraph.
        const QTextFormat format = paragraph ? QTextFormat(m_edit->rve->document()->begin().blockFormat())
                                             : QTextFormat(formattedEditRuns(*m_edit->rve->document()).value(0));
        // Transparent means that the background property is gone, not that it holds a see-through
        // brush.
        QCOMPARE(format.hasProperty(QTextFormat::BackgroundBrush), result.isValid());
        if (result.isValid())
            QCOMPARE(format.background().color(), result);
    }

    void colourDialogStartsAtTheCaretColour()
    {
        QTextCharFormat blue = formattedEditFormat(u"DejaVu Sans"_s, 12);
        blue.setForeground(QColor(Qt::blue));
        QTextCursor(m_edit->rve->document()).insertText(u"μπλε"_s, blue);
        m_edit->rve->selectAll();
        m_answers.color = QColor(Qt::red);
        m_edit->DoFontColorL->trigger();
        QCOMPARE(m_answers.colorStarts, QList<QColor>{QColor(Qt::blue)});
        QCOMPARE(formattedEditRuns(*m_edit->rve->document()).value(0).foreground().color(), QColor(Qt::red));
        // An emptied reply makes the second dialog a cancelled one, and the red from the first
        // must survive it.
        m_answers.color.reset();
        m_edit->DoFontColorL->trigger();
        QCOMPARE(formattedEditRuns(*m_edit->rve->document()).value(0).foreground().color(), QColor(Qt::red));
    }

    void fontDialogAppliesTheWholeFont()
    {
        QTextCursor(m_edit->rve->document()).insertText(u"γραμματοσειρά"_s, formattedEditFormat(u"DejaVu Sans"_s, 11));
        m_edit->rve->selectAll();
        QFont serif(u"DejaVu Serif"_s);
        serif.setPointSize(20);
        serif.setBold(true);
        serif.setUnderline(true);
        // The chosen font is bold and underlined but not italic. The first two must arrive as set
        // properties, whereas italic must stay absent instead of being written as false.
        m_answers.font = TOxalFontChoice{serif, QColor(Qt::darkGreen)};
        m_edit->DoApplyFontL->trigger();
        QCOMPARE(m_answers.fontStarts.size(), 1);
        QCOMPARE(m_answers.fontStarts.at(0).font.family(), u"DejaVu Sans"_s);
        QCOMPARE(m_answers.fontStarts.at(0).font.pointSize(), 11);
        const QTextCharFormat format = formattedEditRuns(*m_edit->rve->document()).value(0);
        QCOMPARE(format.fontFamilies().toStringList(), QStringList{u"DejaVu Serif"_s});
        QCOMPARE(format.fontPointSize(), 20.0);
        QCOMPARE(format.fontWeight(), int(QFont::Bold));
        QVERIFY(format.fontUnderline());
        QVERIFY(!format.hasProperty(QTextFormat::FontItalic));
        QCOMPARE(format.foreground().color(), QColor(Qt::darkGreen));
        QVERIFY(m_edit->DoBoldL->isChecked());
        m_answers.font.reset();
        m_edit->DoApplyFontL->trigger();
        // After the cancelled dialog the whole format is compared, so a change to any property
        // would show.
        QCOMPARE(formattedEditRuns(*m_edit->rve->document()).value(0), format);
    }

    void undoAndRedo()
    {
        m_edit->rve->insertPlainText(u"αναίρεση"_s);
        m_edit->rve->selectAll();
        m_edit->DoBoldL->trigger();
        m_edit->DoUndoL->trigger();
        // Checks for the property itself, so an undo that left an explicit normal weight behind
        // would fail. The redo must then bring bold back in one step.
        QVERIFY(!formattedEditRuns(*m_edit->rve->document()).value(0).hasProperty(QTextFormat::FontWeight));
        m_edit->DoRedoL->trigger();
        QCOMPARE(formattedEditRuns(*m_edit->rve->document()).value(0).fontWeight(), int(QFont::Bold));
    }

private:
    // Recreated by init and released by cleanup, so it is null between tests.
    std::unique_ptr<TOxalFormattedEdit> m_edit;
    FormattedEditAnswers m_answers;
};

QTEST_MAIN(TestFormattedEdit)
#include "tst_FormattedEdit.moc"
