// The formatted memo card on the offscreen platform, through a small card
// over the formatted text of composed documents in the test office.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_TestWorkstation.h>

#include <Ek_CodePage.h>
#include <Ek_RichText.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FormattedEdit.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_OneFMemoRec.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int FMemoTestKind = 5726;
constexpr int FMemoTestTable = 39;
// Four rows of T_AUTODOCS made in initTestCase: the first is filled by the storing test, the
// second has neither text nor RTF and is used by several tests, the third has plain text only and
// the fourth RTF nested too deeply. A test that writes to the empty row must empty it again.
constexpr int FMemoFormattedRow = 9101;
constexpr int FMemoEmptyRow = 9102;
constexpr int FMemoPlainRow = 9103;
constexpr int FMemoDeepRow = 9104;

// A composed document's card that shows its formatted text.
class TFMemoTestCard : public TOneFMemoRecF
{
public:
    TFMemoTestCard()
    {
        table_id = FMemoTestTable;
        PhysTable_prefix = u"ADOC_"_s;
        Init_Form_Edit();
        // The card connects the edit action itself, so the tests enter edit mode by triggering
        // DoEnterEditL, as a user would.
        connect(DoEnterEditL, &QAction::triggered, this, [this] { EnterEditMode(); });
    }

    void Open_Card() override
    {
        // All four rights are granted before the base class opens the card, so no test depends on
        // the rights of the demo user.
        CanQuery = CanInsert = CanUpdate = CanDelete = true;
        bas_caption = u"Κείμενο Δικογράφου"_s;
        TOneFMemoRecF::Open_Card();
    }
    void LockFields(bool Lock) override { rve->setReadOnly(Lock); }
    void Prepare_Read() override
    {
        // The record ID is bound to the one question mark. The table name and the key field go
        // with the query because Fill_KBMRec later edits and posts this same record.
        RQ->setSQL(u"select ADOC_ID, ADOC_RTF, ADOC_DATA from T_AUTODOCS where ADOC_ID = ?"_s);
        RQ->setParams({rec_id.toInt()});
        RQ->setTableName(u"T_AUTODOCS"_s);
        RQ->setKeyFields(u"ADOC_ID"_s);
    }
    void Fill_Form() override
    {
        // The editor is renewed before the read, because Get_Rtf_From_BlobField leaves the text
        // alone when the column is empty. Reading alone would therefore not clear what was shown
        // before.
        New_RV();
        if (!RQ->isEmpty())
            Get_Rtf_From_BlobField(*RQ, u"ADOC_RTF"_s);
    }
    int Fill_KBMRec() override
    {
        // The record is put into edit mode before the RTF is written to its field, and post then
        // ends the edit. The result is 1 when the post succeeded and 0 when it did not.
        RQ->edit();
        Set_RTF_To_BlobField(*RQ, u"ADOC_RTF"_s);
        return RQ->post() ? 1 : 0;
    }
    void DoStoreRecLExecute() override
    {
        // The base class runs first and Store_Rec then gets the one query to be stored. The
        // storing test reads Update_res after this call and expects 1.
        TOneFMemoRecF::DoStoreRecLExecute();
        Store_Rec({RQ}, u"Κείμενο Δικογράφου"_s);
    }
    int TryDeletion() override { return 0; }
};

// Formatted text as the editor's tool bar would make it: a bold word, a red
// one, a centred paragraph indented once.
void fmemoTypeFormattedText(TOneFMemoRecF &card)
{
    // The cursor works on the document and not through the editor, so the text goes in even while
    // the editor is read-only. Some tests use this without entering edit mode. Each format starts
    // from the editor's base format, so that only the named properties differ.
    QTextCursor cursor(card.rve->document());
    QTextCharFormat bold = card.Editor->BaseFormat();
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat red = card.Editor->BaseFormat();
    red.setForeground(QColor(Qt::red));
    red.setFontPointSize(16);
    cursor.insertText(u"Καλημέρα "_s, bold);
    cursor.insertText(u"σας"_s, red);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLeftMargin(20);
    // The base format is passed along with the new paragraph. Without it the second line would go
    // on in the red 16-point format of the word before.
    cursor.insertBlock(centred, card.Editor->BaseFormat());
    cursor.insertText(u"Δεύτερη γραμμή"_s);
}

} // namespace

// Each test opens one or more cards over rows of the shared office, works on the editor and
// compares the RTF bytes, the document or the stored column. openCard notes each card in m_cards,
// and cleanup closes them and waits until they are destroyed, so no card lives on into the next
// test. The message recorder is made anew for each test, so counts of messages start at 0.
class TestOneFMemoRec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void partsOfTheCard();
    void storingAndLoadingKeepsTheFormatting();
    void boldOnAndOffWritesOneFontEntry();
    void emptyColumnLeavesTheText_data();
    void emptyColumnLeavesTheText();
    void plainTextIntoTheParameter_data();
    void plainTextIntoTheParameter();
    void queryWithoutTheParameterGivesFalse();
    void plainTextColumnIntoTheEditor();
    void unknownColumnRaises();
    void refusedRtfIsToldAndLeavesNoText();

private:
    TFMemoTestCard *openCard(int recId);
    QByteArray storedRtf(int recId);

    TTestOffice m_office;
    std::unique_ptr<TTestWorkstation> m_demo;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Guarded pointers, because a test may close a card itself. An entry turns null once its card
    // is destroyed, and that is what cleanup waits for.
    QList<QPointer<TFMemoTestCard>> m_cards;
};

void TestOneFMemoRec::initTestCase()
{
    Oxal_InitFrameworkTexts();
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_office.execute(u"insert into T_AUTODOCS (ADOC_ID) values (?)"_s, {FMemoFormattedRow});
    m_office.execute(u"insert into T_AUTODOCS (ADOC_ID) values (?)"_s, {FMemoEmptyRow});
    m_office.execute(u"insert into T_AUTODOCS (ADOC_ID, ADOC_DATA) values (?, ?)"_s,
                     {FMemoPlainRow, u"Πρώτη γραμμή € Ж\r\nΔεύτερη γραμμή"_s});
    // The braces balance: one that opens the RTF and 300 more make 301, closed by 301. So the text
    // is refused for its depth, beyond the 256 named in the message, and not for being malformed.
    m_office.execute(u"insert into T_AUTODOCS (ADOC_ID, ADOC_RTF) values (?, ?)"_s,
                     {FMemoDeepRow, QString(u"{\\rtf1 "_s + QString(300, u'{') + u"x"_s + QString(301, u'}'))});
    m_demo = std::make_unique<TTestWorkstation>(m_office, u"PC-01"_s);
    QVERIFY(m_demo->logInDrainingByHand(u"demo"_s, TTestOffice::demoPassword()));
    // A pointer into the workstation, so it is valid only while m_demo lives. cleanupTestCase
    // therefore clears it before the workstation is destroyed.
    Appl_Info = &m_demo->info;
    m_main = Test_ShowMainForm(1000, 700);
}

void TestOneFMemoRec::init()
{
    Init_GlWindArray();
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestOneFMemoRec::cleanup()
{
    // Cards may still be in edit mode with typed text here, so immed_exit is set before each is
    // closed. Entries already null belong to cards that a test closed itself.
    for (const QPointer<TFMemoTestCard> &card : std::as_const(m_cards))
        if (card) {
            card->immed_exit = true;
            card->CloseWindow();
        }
    // The macro runs the event loop while it waits, which lets the cards be deleted. The list is
    // emptied only once no card is left.
    QTRY_VERIFY(std::all_of(m_cards.cbegin(), m_cards.cend(), [](const auto &card) { return card.isNull(); }));
    m_cards.clear();
    // The recorder goes after the cards, so a message raised while one of them closes is still
    // caught.
    m_messages.reset();
    Appl_Info->Appl_DataModule = nullptr;
    Init_GlWindArray();
}

void TestOneFMemoRec::cleanupTestCase()
{
    // The main window goes first, while Appl_Info still points to a living workstation. Then the
    // pointer is cleared, and last the workstation it pointed into is destroyed.
    m_main.reset();
    Appl_Info = nullptr;
    m_demo.reset();
}

TFMemoTestCard *TestOneFMemoRec::openCard(int recId)
{
    // Set at each opening because cleanup clears it after every test.
    Appl_Info->Appl_DataModule = &m_demo->dm;
    auto *card = TVell_OneRecF::CreateMDIRec<TFMemoTestCard>(FMemoTestKind, recId);
    m_cards.append(card);
    card->show();
    return card;
}

// Reads the column past the card, from the office itself. One character becomes one byte, so the
// comparison with the bytes of Ek_DocumentToRtf holds as long as the stored RTF stays within
// Latin-1.
QByteArray TestOneFMemoRec::storedRtf(int recId)
{
    return m_office.query(u"select ADOC_RTF from T_AUTODOCS where ADOC_ID = ?"_s, {recId})
        .rows.at(0).at(0).toString().toLatin1();
}

void TestOneFMemoRec::partsOfTheCard()
{
    TFMemoTestCard *card = openCard(FMemoEmptyRow);
    QCOMPARE(card->SBar->Panels().Count(), 2);
    QCOMPARE(card->SBar->Panels().Items(0)->Width(), 200);
    QCOMPARE(card->SBar->Panels().Items(1)->Width(), 50);
    QVERIFY(card->TextMemo->isHidden());
    QCOMPARE(card->TextMemo->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(card->Editor->EditCtlPanel->height(), TOxalFormattedEdit::PanelHeight);
    QVERIFY(card->cmbFont->count() > 0);
    QCOMPARE(card->rve->document()->documentMargin(), qreal(TOneFMemoRecF::TextMargin));
    QCOMPARE(card->cmbFontSize->currentText(), u"12"_s);
    QVERIFY(card->Editor->DoJustLeftL->isChecked());
}

void TestOneFMemoRec::storingAndLoadingKeepsTheFormatting()
{
    TFMemoTestCard *card = openCard(FMemoFormattedRow);
    card->DoEnterEditL->trigger();
    QVERIFY(!card->rve->isReadOnly());
    fmemoTypeFormattedText(*card);
    // The typed document written as RTF is the yardstick for both halves of the test: first the
    // stored column and then the reopened document must give the same bytes.
    const QByteArray typed = Ek_DocumentToRtf(*card->rve->document());
    card->DoStoreRecLExecute();
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(storedRtf(FMemoFormattedRow), typed);

    // The first card must be gone before the second is opened, so that what is compared below was
    // read from the database and not left over from the typing.
    card->immed_exit = true;
    card->CloseWindow();
    QTRY_VERIFY(Find_WindowForm(FMemoTestKind, FMemoFormattedRow) == nullptr);
    TFMemoTestCard *again = openCard(FMemoFormattedRow);
    QTextDocument &document = *again->rve->document();
    QCOMPARE(document.toPlainText(), u"Καλημέρα σας\nΔεύτερη γραμμή"_s);
    QCOMPARE(Ek_DocumentToRtf(document), typed);
    // The cursor of a newly loaded text stands at its start, in the bold word, so the tool bar has
    // to show bold.
    QVERIFY(again->Editor->DoBoldL->isChecked());
    const QTextBlock second = document.begin().next();
    QVERIFY(second.blockFormat().alignment() & Qt::AlignHCenter);
    QCOMPARE(second.blockFormat().leftMargin(), 20.0);
    QTextCursor red(&document);
    // The first line has 12 characters and its block a length of 13, as the separator counts.
    // Position 11 lies inside the last word, and charFormat gives the format of the character
    // before the position, so it is the red one.
    red.setPosition(document.begin().length() - 2);
    QCOMPARE(red.charFormat().foreground().color(), QColor(Qt::red));
    QCOMPARE(red.charFormat().fontPointSize(), 16.0);
}

void TestOneFMemoRec::boldOnAndOffWritesOneFontEntry()
{
    TFMemoTestCard *card = openCard(FMemoEmptyRow);
    card->DoEnterEditL->trigger();
    card->rve->insertPlainText(u"Έντονα και πάλι όχι"_s);
    // The plain text as RTF before the change. Bold switched on and off again must lead back to
    // the same bytes, with a single entry in the font table, so the detour leaves no second font
    // behind.
    const QByteArray before = Ek_DocumentToRtf(*card->rve->document());
    card->rve->selectAll();
    card->Editor->DoBoldL->trigger();
    QVERIFY(Ek_DocumentToRtf(*card->rve->document()).contains("\\b "));
    card->Editor->DoBoldL->trigger();
    const QByteArray after = Ek_DocumentToRtf(*card->rve->document());
    QCOMPARE(after, before);
    QCOMPARE(after.count("\\fcharset"), 1);
}

void TestOneFMemoRec::emptyColumnLeavesTheText_data()
{
    QTest::addColumn<bool>("asRtf");
    QTest::newRow("rich text") << true;
    QTest::newRow("plain text") << false;
}

void TestOneFMemoRec::emptyColumnLeavesTheText()
{
    QFETCH(bool, asRtf);
    TFMemoTestCard *card = openCard(FMemoEmptyRow);
    // The text is put in only after the card was opened, so the column read below is still null
    // and any change in the document comes from the reading itself.
    fmemoTypeFormattedText(*card);
    const QByteArray shown = Ek_DocumentToRtf(*card->rve->document());
    if (asRtf)
        card->Get_Rtf_From_BlobField(*card->RQ, u"ADOC_RTF"_s);
    else
        card->Get_Text_From_BlobField(*card->RQ, u"ADOC_RTF"_s);
    QCOMPARE(Ek_DocumentToRtf(*card->rve->document()), shown);
}

void TestOneFMemoRec::plainTextIntoTheParameter_data()
{
    QTest::addColumn<bool>("searchable");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // The searchable form is in capitals without accents and keeps its line break.
    QTest::newRow("searchable") << true << u"Καλημέρα σας\nΔεύτερη γραμμή"_s << u"ΚΑΛΗΜΕΡΑ ΣΑΣ\nΔΕΥΤΕΡΗ ΓΡΑΜΜΗ"_s;
    QTest::newRow("as typed") << false << u"Καλημέρα σας\nΔεύτερη γραμμή"_s << u"Καλημέρα σας\nΔεύτερη γραμμή"_s;
    // Characters the Greek code page lacks, the last of them a surrogate pair in QString, must
    // come through the memo, the parameter and the column unchanged.
    QTest::newRow("beyond the Greek code page") << false << u"Ж ℃ 😀"_s << u"Ж ℃ 😀"_s;
}

void TestOneFMemoRec::plainTextIntoTheParameter()
{
    QFETCH(bool, searchable);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    TFMemoTestCard *card = openCard(FMemoEmptyRow);
    card->rve->setPlainText(typed);
    TOxalKbmClientQuery update;
    m_demo->dm.Assign_Queries({&update});
    // The statement mixes a named parameter with a positional one. setParams gives only the record
    // ID; the text for TXT comes from Set_RVText_ToMemo, so both calls are needed before ExecSQL.
    update.setSQL(u"update T_AUTODOCS set ADOC_DATA = :TXT where ADOC_ID = ?"_s);
    update.setParams({FMemoEmptyRow});
    QVERIFY(card->Set_RVText_ToMemo(update, u"TXT"_s, searchable));
    QCOMPARE(card->TextMemo->toPlainText(), text);
    QCOMPARE(update.ExecSQL(), 1);
    QCOMPARE(m_office.query(u"select ADOC_DATA from T_AUTODOCS where ADOC_ID = ?"_s, {FMemoEmptyRow})
                 .rows.at(0).at(0).toString(),
             text);
    // Puts the shared row back to null, as the other tests count on it being empty.
    m_office.execute(u"update T_AUTODOCS set ADOC_DATA = null where ADOC_ID = ?"_s, {FMemoEmptyRow});
}

void TestOneFMemoRec::queryWithoutTheParameterGivesFalse()
{
    TFMemoTestCard *card = openCard(FMemoEmptyRow);
    card->rve->insertPlainText(u"Καλημέρα σας"_s);
    TOxalKbmClientQuery update;
    update.setSQL(u"update T_AUTODOCS set ADOC_DATA = ? where ADOC_ID = ?"_s);
    // The query has no parameter called TXT, so the result is false and its SQL stays as it was.
    // The text is nevertheless prepared: TextMemo holds the searchable form afterwards. Nothing is
    // sent, so the query needs no data module.
    QVERIFY(!card->Set_RVText_ToMemo(update, u"TXT"_s, true));
    QCOMPARE(card->TextMemo->toPlainText(), u"ΚΑΛΗΜΕΡΑ ΣΑΣ"_s);
    QCOMPARE(update.SqlText(), u"update T_AUTODOCS set ADOC_DATA = ? where ADOC_ID = ?"_s);
}

void TestOneFMemoRec::plainTextColumnIntoTheEditor()
{
    TFMemoTestCard *card = openCard(FMemoPlainRow);
    // A margin set by hand, to show that loading plain text keeps the document's settings while it
    // replaces its content.
    card->rve->document()->setDocumentMargin(9);
    card->Get_Text_From_BlobField(*card->RQ, u"ADOC_DATA"_s);
    QTextDocument &document = *card->rve->document();
    // The stored text has one line break of two characters, which must give two paragraphs and not
    // three.
    QCOMPARE(document.blockCount(), 2);
    QCOMPARE(document.toPlainText(), u"Πρώτη γραμμή € Ж\nΔεύτερη γραμμή"_s);
    QCOMPARE(document.documentMargin(), 9.0);
    // Goes through the fragments of every paragraph, because one run with another format would not
    // show in the plain text.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            QCOMPARE(it.fragment().charFormat(), card->Editor->BaseFormat());
}

void TestOneFMemoRec::unknownColumnRaises()
{
    TFMemoTestCard *card = openCard(FMemoEmptyRow);
    QVERIFY_THROWS_EXCEPTION(TOxalDataSetError, card->Get_Rtf_From_BlobField(*card->RQ, u"ADOC_NONE"_s));
}

void TestOneFMemoRec::refusedRtfIsToldAndLeavesNoText()
{
    // The answer must wait before the card is opened, since Fill_Form reads the RTF during the
    // opening and the warning comes from there.
    m_messages->queueAnswer(1);
    TFMemoTestCard *card = openCard(FMemoDeepRow);
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(m_messages->last().text.contains(u"256"_s));
    QCOMPARE(m_messages->last().kind, int(mkWarning));
    QVERIFY(card->rve->document()->isEmpty());
}

QTEST_MAIN(TestOneFMemoRec)
#include "tst_OneFMemoRec.moc"
