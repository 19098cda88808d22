// The related-file card's own commands against a real server of the demo
// office: the direction, the folder pop-up, linking a file picked in a
// declared folder, and new Word documents and workbooks made for the action
// (by LibreOffice where it is installed) under the office's naming rules;
// the file picker and the creation of new documents on their own.

#include "OneEnCardDesk.h"

#include <Oxal_HTMLabel.h>
#include <Tavrion_LayoutCheck.h>
#include <Tavrion_WindowDriver.h>
#include <TavrionLibreOffice.h>

#include <Oxal_ButEdit.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_IniFiles.h>
#include <Oxal_LinkOpener.h>
#include <Oxal_Workbook.h>
#include <Vell_NewDocFile.h>
#include <Vell_NewOfficeDoc.h>
#include <Vell_UserSettings.h>
#include <Vell_SubDirF.h>

#include <QFileSystemModel>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTreeView>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Case number given to ProposedDocName. The expected names show it padded with zeros to seven
// digits in brackets, so 1234 becomes "[0001234]-".
constexpr int DocCase = 1234;
constexpr int DocOtherRelated = 75; // a related-file type outside the Word and Excel groups
constexpr int DocExcelGroup = 73;
// The message constants are compared whole with what the program shows, so the <br> and \r inside
// them are part of the expected text.
const QString DocUnsupported = u"Δεν υπάρχει δυνατότητα δημιουργίας του Εγγράφου!<br>(Υποστηρίζεται μόνο η "
                               "δημιουργία Αρχείων MsWord & MsExcel)"_s;
const QString DocEmptyName = u"Έχετε αφήσει κενό το όνομα του υπό δημιουργία εγγράφου!"_s;
const QString DocRemote =
    u"Δεν μπορείτε να δημιουργήσετε νέο συνδεδεμένο αρχείο\rόντας συνδεδεμένοι με απομακρυσμένη σύνδεση!"_s;
const QString DocOtherFolder = u"Δεν επιτρέπεται η αλλαγή του αρχικά επιλεγμένου καταλόγου!"_s;

bool docHasOffice()
{
    // Looks for soffice on the search path only, so an office installed elsewhere counts as
    // missing and the tests that need a conversion are skipped.
    return !QStandardPaths::findExecutable(u"soffice"_s).isEmpty();
}

// The files of the picker's list once its folder is read.
QModelIndexList docListedFiles(TSubDirF *picker)
{
    // QFileSystemModel reads a folder in the background, so an empty result can simply mean "not
    // read yet". The picker callbacks below take it that way and return true to be called again.
    QModelIndexList files;
    // The cast is unchecked: it holds only as long as the picker's list runs on a
    // QFileSystemModel.
    const auto *model = static_cast<const QFileSystemModel *>(picker->ShellFolder->model());
    // Rows are counted under the view's root index, which limits the result to the folder shown;
    // subfolders are left out and not descended into.
    const QModelIndex root = picker->ShellFolder->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row)
        if (!model->isDir(model->index(row, 0, root)))
            files << model->index(row, 0, root);
    return files;
}

} // namespace

// Fixture built on the card desk. Qt Test runs init and cleanup around each data row, so a row
// starts with its own temporary directory, default document settings and an empty list of opened
// files. The tests either drive a card through its actions and then look at messages, files and
// the T_RELFILES table, or call the Vell_ functions directly. File dialogs are answered by a
// runner and pickers by TTestWindowDriver, both registered before the call that opens the window.
class TestOneEnDocF : public TOneEnCardDesk
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startDesk(); }
    void init();
    void cleanup();
    void cleanupTestCase() { stopDesk(); }
    void newDocumentSettings_data();
    void newDocumentSettings();
    void directionIsStoredAsItsCode();
    void folderPopupShowsTheDeclaredFolders_data();
    void folderPopupShowsTheDeclaredFolders();
    void rightButtonOpensThePopupInEditModeOnly();
    void linkedFileChangesTheCardUntilStored();
    void createRefusals_data();
    void createRefusals();
    void proposedNames_data();
    void proposedNames();
    void createdWithoutDialogInTheChosenFolder_data();
    void createdWithoutDialogInTheChosenFolder();
    void workbookByItsExtensionOpensInCalc();
    void dialogKeepsTheDocumentInTheStartFolder_data();
    void dialogKeepsTheDocumentInTheStartFolder();
    void dialogProposesTheExtensionOfTheVersion_data();
    void dialogProposesTheExtensionOfTheVersion();
    void existingFileIsLeftAlone();
    void officeVersionsAndAMissingOffice_data();
    void officeVersionsAndAMissingOffice();
    void templateIsAskedForAndOnlyRead();
    void failedConversionShowsItsText();
    void pickerOpensAFolderOfTheList();
    void pickerMaskButtons_data();
    void pickerMaskButtons();
    void pickerAnswers_data();
    void pickerAnswers();

private:
    TOneEnDocF *newDocCard(int type, const QString &name);
    QString makeFile(const QString &relative, const QByteArray &content = "Tavrion") const;
    QString folder(const QString &relative) const;

    // Root of the files a test makes; folder() and makeFile() resolve their relative names against
    // it.
    std::unique_ptr<QTemporaryDir> m_files;
    // Local paths handed to the link opener, in order. An empty list proves that no document was
    // opened.
    QStringList m_opened;
    // The opener in force before init, kept so that cleanup can put it back.
    TOxalLinkOpener m_previousOpener;
};

void TestOneEnDocF::init()
{
    initDesk();
    // Assigning a new directory destroys the one of the previous row together with its files, so
    // "the folder is empty" checks can't see leftovers.
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());
    // One declared folder by default. Tests that need another list replace it before they open the
    // card or fill the pop-up.
    m_info.PathsList = {folder(u"docs"_s)};
    m_info.IsRemote = false;
    *m_info.ZephFilesInfo = TZephFiles_Info();
    m_opened.clear();
    // Records the document instead of launching a program for it. The lambda holds this, so
    // cleanup has to take it out again.
    m_previousOpener = Oxal_SetLinkOpener([this](const QUrl &url) { m_opened << url.toLocalFile(); });
}

// Also runs after a failed check has left the test early. The dialog runners capture locals of the
// test function by reference, so one left in place would point at variables that are gone.
void TestOneEnDocF::cleanup()
{
    Oxal_SetLinkOpener(m_previousOpener);
    Oxal_SetFileDialogRunner({});
    cleanupDesk();
}

// Creates the folder as a side effect, and has to do so first because canonicalPath is empty for a
// path that doesn't exist. The canonical form resolves links, so comparisons hold even where the
// temporary directory lies behind one.
QString TestOneEnDocF::folder(const QString &relative) const
{
    const QString path = m_files->filePath(relative);
    QDir().mkpath(path);
    return QDir(path).canonicalPath();
}

// Creates missing parent folders, then the file. The content is flushed when the QFile is
// destroyed on return, so callers find it complete.
QString TestOneEnDocF::makeFile(const QString &relative, const QByteArray &content) const
{
    const QString path = m_files->filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return QFileInfo(path).canonicalFilePath();
}

// Opens a card for a new action of the given type with today's date and the name typed in. Returns
// null when the type opens another class of card, hence the QVERIFY in the callers before they use
// it.
TOneEnDocF *TestOneEnDocF::newDocCard(int type, const QString &name)
{
    auto *card = qobject_cast<TOneEnDocF *>(openNew(type));
    if (card) {
        card->DateEd->SetDate(Oxal_Today());
        card->FNameEdB->SetText(name);
    }
    return card;
}

void TestOneEnDocF::newDocumentSettings_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("read");
    // With nothing stored the reader gives an empty template path, both template flags off,
    // version 9 and type 1 for both kinds.
    QTest::newRow("none") << QStringList{} << u"|0|0|9|1|1"_s;
    QTest::newRow("all") << QStringList{u"TemplatesPath_forNew=/srv/templates"_s, u"UseWordProt=1"_s,
                                        u"UseExcelProt=1"_s, u"Offversion=10"_s, u"DocType=2"_s, u"XlsType=3"_s}
                         << u"/srv/templates|1|1|10|2|3"_s;
    // A stored type 0 is read as 1 for both kinds, while the old version number 7 is kept as it
    // is.
    QTest::newRow("older types read as newer") << QStringList{u"DocType=0"_s, u"XlsType=0"_s, u"Offversion=7"_s}
                                               << u"|0|0|7|1|1"_s;
}

void TestOneEnDocF::newDocumentSettings()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, read);
    // Without this the keys written by the previous row would still be there, and the "none" row
    // would not test the defaults.
    QFile::remove(m_info.FilesInfo->Local_IniFName);
    {
        // The writer lives in its own block, so it is gone before a second object opens the same
        // file for reading.
        TOxalIniFile ini(m_info.FilesInfo->Local_IniFName);
        // Splits at the first equals sign only: "DocType=2" gives the key DocType and the value 2,
        // and a value could itself contain the sign.
        for (const QString &setting : std::as_const(stored))
            ini.WriteString(u"USER_SETTINGS"_s, setting.section(u'=', 0, 0), setting.section(u'=', 1));
    }
    // Starts from 0 so that the expected 1 must come from the reader and not from a value already
    // in the structure.
    m_info.ZephFilesInfo->DocType = 0;
    TOxalIniFile ini(m_info.FilesInfo->Local_IniFName);
    Vell_ReadUserSettings(ini, m_info);
    const TZephFiles_Info &files = *m_info.ZephFilesInfo;
    // One string in the order path, Word template flag, Excel template flag, version, Word type,
    // Excel type, so a mismatch shows the whole set at once.
    QCOMPARE(QStringList({files.TemplatesPath_forNew, QString::number(files.UseWordProt),
                          QString::number(files.UseExcelProt), QString::number(files.Offversion),
                          QString::number(files.DocType), QString::number(files.XlsType)})
                 .join(u'|'),
             read);
}

void TestOneEnDocF::directionIsStoredAsItsCode()
{
    const int id = insertAction(4096, CardDocument);
    auto *card = qobject_cast<TOneEnDocF *>(openStored(4096, id));
    QVERIFY(card);
    card->EditL->trigger();
    QList<QAction *> items = card->DirectionPM->actions();
    QCOMPARE(items.size(), 4);
    // Chosen by position: the fourth item is the one labelled "Εσωτερικό". The database must
    // receive its code 16, not the index 3 or the label.
    items.at(3)->trigger();
    QCOMPARE(card->DirectionEdB->Text(), u"Εσωτερικό"_s);
    QVERIFY(card->StoreEnL->isVisible());
    card->StoreEnL->trigger();
    QCOMPARE(cell(u"select EN_INT2 from T_RELFILES where EN_ID = ?"_s, {id}).toInt(), 16);
}

void TestOneEnDocF::folderPopupShowsTheDeclaredFolders_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::newRow("none") << QStringList{};
    QTest::newRow("two") << QStringList{u"/srv/docs"_s, u"/srv/archive/old"_s};
}

// The pop-up is filled again on every opening: items made once are reused,
// and those beyond today's folders are hidden.
void TestOneEnDocF::folderPopupShowsTheDeclaredFolders()
{
    QFETCH(QStringList, folders);
    auto *card = qobject_cast<TOneEnDocF *>(openNew(CardDocument));
    QVERIFY(card);
    // Three folders first, so that the second filling has to cope with fewer than before: two in
    // one row, none in the other.
    m_info.PathsList = {u"/a"_s, u"/b"_s, u"/c"_s};
    card->Fill_FolderPopup();
    m_info.PathsList = folders;
    const QSize size = card->Fill_FolderPopup();
    QStringList shown;
    QList<int> tags;
    for (QAction *item : card->FolderPopUp->actions()) {
        if (item->isVisible()) {
            shown << item->text();
            tags << item->data().toInt();
        }
    }
    QCOMPARE(shown, QStringList{u"Διαθέσιμοι Βασικοί Κατάλογοι"_s} + folders);
    QCOMPARE(tags.size(), folders.size() + 1);
    // Each visible item carries its position as data: 0 for the heading, 1 for the first folder.
    // The tests that trigger actions().at(1) or at(2) rely on the same order.
    for (int i = 0; i < tags.size(); ++i)
        QCOMPARE(tags.at(i), i);
    // The heading and the three items of the first filling, hidden ones included. More than four
    // would mean that items were added instead of reused.
    QCOMPARE(card->FolderPopUp->actions().size(), 4);
    QVERIFY(size.width() >= 200);
    // The expected height follows the style's check mark, 1.4 times its height for each row with
    // the heading counted. With a mark of 20 pixels and two folders that is 3 * 20 * 1.4 = 84.
    const int check = card->style()->pixelMetric(QStyle::PM_IndicatorHeight);
    QCOMPARE(size.height(), int(std::lround((folders.size() + 1) * check * 1.4)));
    // The heading does nothing.
    card->FolderPopUp->actions().first()->trigger();
    QVERIFY(m_messages->messages().isEmpty());
}

void TestOneEnDocF::rightButtonOpensThePopupInEditModeOnly()
{
    auto *card = qobject_cast<TOneEnDocF *>(openStored(4096, insertAction(4096, CardDocument)));
    QVERIFY(card);
    // The signal is emitted directly, as if the edit's button had been clicked. In view mode it
    // must leave both the pop-up and its mode untouched.
    Q_EMIT card->FNameEdB->OnBtnClick();
    QVERIFY(!card->FolderPopUp->isVisible());
    QCOMPARE(card->FolderPopUpMode, 0);
    card->EditL->trigger();
    Q_EMIT card->FNameEdB->OnBtnClick();
    QTRY_VERIFY(card->FolderPopUp->isVisible());
    QCOMPARE(card->FolderPopUpMode, int(TOneEnDocF::FolderLink));
    const QRect edit(card->FNameEdB->mapToGlobal(QPoint(0, 0)), card->FNameEdB->size());
    // The pop-up is aligned with the right edge of the edit. QRect::right() is one less than the
    // real edge, which the added 1 makes up for on both sides.
    QCOMPARE(card->FolderPopUp->geometry().right() + 1, edit.right() + 1);
    card->FolderPopUp->hide();
}

// The picker opens on the declared folder with the mask of the type's group;
// the file chosen shows on the card and reaches the database with the card.
void TestOneEnDocF::linkedFileChangesTheCardUntilStored()
{
    const QString linked = makeFile(u"docs/Υπόμνημα.doc"_s);
    // A file the Word mask must hide; with it in the folder, a count of 1 shows that the filter
    // works.
    makeFile(u"docs/Σημειώσεις.txt"_s);
    const int id = insertAction(4096, CardDocument);
    auto *card = qobject_cast<TOneEnDocF *>(openStored(4096, id));
    QVERIFY(card);
    card->EditL->trigger();
    Q_EMIT card->FNameEdB->OnBtnClick();
    QString mask;
    int listed = -1;
    // Registered before the action is triggered, because the checks directly after the trigger
    // already expect the picker to have been answered and closed.
    TTestWindowDriver::answer<TSubDirF>(TSubDirF::WindowKind, [&](TSubDirF *picker) {
        const QModelIndexList files = docListedFiles(picker);
        if (files.isEmpty())
            return true;
        mask = picker->DefMaskOn->text();
        listed = int(files.size());
        picker->ShellFolder->selectionModel()->select(files.first(),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        picker->OkB->click();
        return false;
    });
    // Item 0 is the heading, so item 1 is the first and here the only declared folder.
    card->FolderPopUp->actions().at(1)->trigger();
    QCOMPARE(mask, u"*.doc;*.docx;*.odt"_s);
    QCOMPARE(listed, 1);
    QCOMPARE(card->BaseEnClass->EData.En_FName, linked);
    QCOMPARE(card->FNameEdB->Text(), u"Υπόμνημα.doc"_s);
    QCOMPARE(card->FNameEdB->toolTip(), linked);
    QCOMPARE(card->PathLab->text(), folder(u"docs"_s) + u'/');
    QVERIFY(card->StoreEnL->isVisible());
    // Until the card is stored the choice lives in the card's own data only; the column in the
    // database must still be empty.
    QVERIFY(cell(u"select EN_FNAME from T_RELFILES where EN_ID = ?"_s, {id}).toString().isEmpty());
    card->StoreEnL->trigger();
    QCOMPARE(cell(u"select EN_FNAME from T_RELFILES where EN_ID = ?"_s, {id}).toString(), linked);
}

void TestOneEnDocF::createRefusals_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("remote");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("kind");
    QTest::newRow("no extension outside both groups") << DocOtherRelated << u"Σημείωμα"_s << false << DocUnsupported
                                                      << int(mkWarning);
    // The unsupported type is refused with an extension as well as without one, so a foreign
    // extension such as .pdf does not get past the check.
    QTest::newRow("other extension outside both groups")
        << DocOtherRelated << u"Σημείωμα.pdf"_s << false << DocUnsupported << int(mkWarning);
    // Two blanks count as empty, so the name has to be trimmed before it is tested.
    QTest::newRow("empty name") << CardDocument << u"  "_s << false << DocEmptyName << int(mkWarning);
    QTest::newRow("remote client") << CardDocument << u"Σημείωμα.doc"_s << true << DocRemote << int(mkInformation);
    // A name with a parent step would put the document outside the chosen folder, so it is refused
    // and quoted in the message.
    QTest::newRow("way out of the folder")
        << CardDocument << u"../Σημείωμα.doc"_s << false << u"Μη αποδεκτό όνομα αρχείου: <b>../Σημείωμα.doc</b>"_s
        << int(mkWarning);
}

void TestOneEnDocF::createRefusals()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(bool, remote);
    QFETCH(QString, message);
    QFETCH(int, kind);
    m_info.IsRemote = remote;
    // A fixed folder for new documents makes the command run without the folder pop-up, so the
    // refusal is there as soon as trigger returns.
    m_info.ZephFilesInfo->UseNewDocOn = true;
    m_info.ZephFilesInfo->NewDocPath = folder(u"docs"_s);
    TOneEnDocF *card = newDocCard(type, name);
    QVERIFY(card);
    // For the type outside both groups the command is hidden, yet it is triggered here all the
    // same and must still answer with the refusal.
    QCOMPARE(card->CreateNewDocL->isVisible(), type != DocOtherRelated);
    card->CreateNewDocL->trigger();
    QCOMPARE(messageTexts(), QStringList{message});
    QCOMPARE(m_messages->last().kind, kind);
    QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    // A refusal leaves nothing behind: no file in the folder, no document opened and no file name
    // on the card.
    QVERIFY(QDir(folder(u"docs"_s)).isEmpty());
    QVERIFY(m_opened.isEmpty());
    QVERIFY(card->BaseEnClass->EData.En_FName.isEmpty());
}

void TestOneEnDocF::proposedNames_data()
{
    QTest::addColumn<bool>("caseID");
    QTest::addColumn<bool>("capitals");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("proposed");
    // Blanks around the name are dropped even when both rules are off.
    QTest::newRow("as typed") << false << false << u" Αγωγή.doc "_s << u"Αγωγή.doc"_s;
    QTest::newRow("case ID") << true << false << u"Αγωγή.doc"_s << u"[0001234]-Αγωγή.doc"_s;
    // A name that already carries this case's prefix keeps a single one, so proposing a name again
    // does not make it grow.
    QTest::newRow("case ID once") << true << false << u"[0001234]-Αγωγή.doc"_s << u"[0001234]-Αγωγή.doc"_s;
    // Capitals apply to the extension too, and the accent stays: "Αγωγή.doc" becomes "ΑΓΩΓΉ.DOC".
    QTest::newRow("capitals") << false << true << u"Αγωγή.doc"_s << u"ΑΓΩΓΉ.DOC"_s;
    QTest::newRow("both") << true << true << u"Αγωγή.doc"_s << u"[0001234]-ΑΓΩΓΉ.DOC"_s;
}

void TestOneEnDocF::proposedNames()
{
    QFETCH(bool, caseID);
    QFETCH(bool, capitals);
    QFETCH(QString, name);
    QFETCH(QString, proposed);
    m_info.ZephFilesInfo->AddCaseID2FName = caseID;
    m_info.ZephFilesInfo->OnlyCapsFName = capitals;
    QCOMPARE(TOneEnDocF::ProposedDocName(name, DocCase), proposed);
}

void TestOneEnDocF::createdWithoutDialogInTheChosenFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("created");
    // A name without an extension gets that of the kind, in capitals as the kind is written; an
    // extension already typed is kept unchanged.
    QTest::newRow("kind as extension") << u"Αγωγή"_s << u"Αγωγή.DOC"_s;
    QTest::newRow("own extension") << u"Αγωγή.docx"_s << u"Αγωγή.docx"_s;
}

// The new-document folder and subfolders off: the folder chosen in the
// pop-up, no dialog; the action is stored at once with the document.
void TestOneEnDocF::createdWithoutDialogInTheChosenFolder()
{
    if (!docHasOffice())
        QSKIP("LibreOffice is not installed");
    QFETCH(QString, name);
    QFETCH(QString, created);
    m_info.PathsList = {folder(u"other"_s), folder(u"docs"_s)};
    bool asked = false;
    // Answers any file dialog with yes, but notes that it was opened; the test later requires that
    // it was not.
    Oxal_SetFileDialogRunner([&asked](TOxalFileDialog &, QWidget *) { return asked = true; });
    TOneEnDocF *card = newDocCard(CardDocument, name);
    QVERIFY(card);
    // Turns null when the card is deleted, which lets the test check safely that the card has
    // closed itself.
    QPointer<TOneEnDocF> open(card);
    card->CreateNewDocL->trigger();
    QTRY_VERIFY(card->FolderPopUp->isVisible());
    QCOMPARE(card->FolderPopUpMode, int(TOneEnDocF::FolderCreate));
    // The second folder of the list. Choosing it rather than the first shows that the item clicked
    // decides, not a default.
    card->FolderPopUp->actions().at(2)->trigger();
    const QString path = folder(u"docs"_s) + u'/' + created;
    QVERIFY2(messageTexts().isEmpty(), qPrintable(messageTexts().join(u"; "_s)));
    QVERIFY(!asked);
    QVERIFY(QFileInfo(path).size() > 0);
    QCOMPARE(m_opened, QStringList{path});
    QCOMPARE(cell(u"select count(*) from T_RELFILES where EN_FNAME = ? and EN_YPOTH = ?"_s, {path, m_case}).toInt(), 1);
    // A deletion asked for with deleteLater waits for the event loop, which doesn't run at this
    // point, so the pending ones are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!open);
    QString error;
    QTemporaryDir work;
    // Converting the new document to text proves that LibreOffice can really open it, which a size
    // above zero would not.
    QVERIFY2(runLibreOffice({u"--convert-to"_s, u"txt"_s, u"--outdir"_s, work.path(), path}, 120000, error),
             qPrintable(error));
}

// The extension decides before the type's group.
void TestOneEnDocF::workbookByItsExtensionOpensInCalc()
{
    m_info.ZephFilesInfo->UseNewDocOn = true;
    m_info.ZephFilesInfo->NewDocPath = folder(u"docs"_s);
    // The card is of the document type, but the name ends in .xlsx, so a workbook is expected.
    TOneEnDocF *card = newDocCard(CardDocument, u"Σημείωμα.xlsx"_s);
    QVERIFY(card);
    card->CreateNewDocL->trigger();
    const QString path = folder(u"docs"_s) + u"/Σημείωμα.xlsx"_s;
    QVERIFY2(messageTexts().isEmpty(), qPrintable(messageTexts().join(u"; "_s)));
    QCOMPARE(m_opened, QStringList{path});
    QCOMPARE(cell(u"select count(*) from T_RELFILES where EN_FNAME = ?"_s, {path}).toInt(), 1);
    // The skip comes late on purpose of order: an .xlsx is made without the office, so everything
    // above is checked on any machine and only the conversion needs LibreOffice.
    if (!docHasOffice())
        QSKIP("LibreOffice is not installed");
    QString error;
    QTemporaryDir work;
    QVERIFY2(runLibreOffice({u"--convert-to"_s, u"csv"_s, u"--outdir"_s, work.path(), path}, 120000, error),
             qPrintable(error));
    QVERIFY(QFileInfo::exists(work.filePath(u"Σημείωμα.csv"_s)));
}

void TestOneEnDocF::dialogKeepsTheDocumentInTheStartFolder_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("created");
    QTest::newRow("subfolder") << u"docs/sub/Αγωγή.xlsx"_s << 0 << QStringList{} << u"docs/sub/Αγωγή.xlsx"_s;
    // A change of letter case alone is not a renaming, so no question is asked, and the file takes
    // the spelling chosen in the dialog.
    QTest::newRow("other letter case") << u"docs/ΑΓΩΓΉ.xlsx"_s << 0 << QStringList{} << u"docs/ΑΓΩΓΉ.xlsx"_s;
    QTest::newRow("folder above") << u"Αγωγή.xlsx"_s << 0 << QStringList{DocOtherFolder} << QString();
    // "docs2" begins with "docs", so comparing the paths as bare text would wrongly accept it; the
    // check has to respect the end of the folder name.
    QTest::newRow("folder beside with the same start") << u"docs2/Αγωγή.xlsx"_s << 0 << QStringList{DocOtherFolder}
                                                       << QString();
    const QString renamed = u"Έχετε αλλάξει το Όνομα του υπο δημιουργία Εγγράφου\rαπό: «Αγωγή»\rσε: «Κλήση.xlsx»<br>"
                            "Θέλετε να συνεχίσετε;"_s;
    // Answer 1 to the question creates nothing and answer 2 goes on under the new name. An answer
    // of 0 in the other rows means that no answer is queued.
    QTest::newRow("renamed, no") << u"docs/Κλήση.xlsx"_s << 1 << QStringList{renamed} << QString();
    QTest::newRow("renamed, yes") << u"docs/Κλήση.xlsx"_s << 2 << QStringList{renamed} << u"docs/Κλήση.xlsx"_s;
}

void TestOneEnDocF::dialogKeepsTheDocumentInTheStartFolder()
{
    QFETCH(QString, chosen);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(QString, created);
    // With subfolders on, the creation goes through the save dialog, which is what this test
    // needs.
    m_info.ZephFilesInfo->UseSubFold = true;
    folder(u"docs/sub"_s);
    folder(u"docs2"_s);
    const QString start = folder(u"docs"_s);
    TOxalFileDialog asked;
    Oxal_SetFileDialogRunner([&](TOxalFileDialog &dialog, QWidget *) {
        // Copied before FileName is changed, so the checks below see what the program proposed and
        // not the answer given here.
        asked = dialog;
        dialog.FileName = m_files->filePath(chosen);
        return true;
    });
    if (answer)
        m_messages->queueAnswer(answer);
    // The kind is passed in small letters here and in capitals elsewhere; the Excel title expected
    // below shows that both are understood.
    const QString path = Vell_CreateNewDocFile(start, u"Αγωγή"_s, u".xls"_s);
    QCOMPARE(asked.InitialDir, start);
    QCOMPARE(asked.FileName, u"Αγωγή"_s);
    QCOMPARE(asked.Title, u"Επιλογή Υποκαταλόγου για τη Δημιουργία Εγγράφου MSExcel"_s);
    QCOMPARE(messageTexts(), messages);
    const QString expected = created.isEmpty() ? QString() : QFileInfo(m_files->filePath(created)).absoluteFilePath();
    QCOMPARE(path, expected);
    if (!expected.isEmpty())
        QVERIFY(QFileInfo(expected).size() > 0);
}

void TestOneEnDocF::dialogProposesTheExtensionOfTheVersion_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("extension");
    QTest::newRow("Word 2007, docx") << u".DOC"_s << 10 << 1 << u"docx"_s;
    QTest::newRow("Word 2007, doc") << u".DOC"_s << 10 << 0 << u"doc"_s;
    // Below version 10 the old format is proposed even though the type asks for the new one; from
    // the rows with 10 on, the type decides between the two.
    QTest::newRow("Word 2003") << u".DOC"_s << 9 << 1 << u"doc"_s;
    QTest::newRow("Excel 2007, xlsx") << u".XLS"_s << 10 << 1 << u"xlsx"_s;
    QTest::newRow("Excel 2007, xls") << u".XLS"_s << 10 << 0 << u"xls"_s;
    QTest::newRow("Excel 97") << u".XLS"_s << 8 << 1 << u"xls"_s;
}

// A cancelled dialog creates nothing and says nothing.
void TestOneEnDocF::dialogProposesTheExtensionOfTheVersion()
{
    QFETCH(QString, kind);
    QFETCH(int, version);
    QFETCH(int, type);
    QFETCH(QString, extension);
    TZephFiles_Info &files = *m_info.ZephFilesInfo;
    files.UseNewDocOn = true;
    // The other way to the dialog: a folder for new documents whose subfolders are allowed,
    // without UseSubFold.
    files.UseNewDocSubOn = true;
    files.Offversion = version;
    // Both types get the same value, so one data column serves the Word and the Excel rows.
    files.DocType = type;
    files.XlsType = type;
    TOxalFileDialog asked;
    Oxal_SetFileDialogRunner([&asked](TOxalFileDialog &dialog, QWidget *) {
        asked = dialog;
        return false;
    });
    QVERIFY(Vell_CreateNewDocFile(folder(u"docs"_s), u"Αγωγή"_s, kind).isEmpty());
    QCOMPARE(asked.DefaultExt, extension);
    QCOMPARE(asked.Kind, dkSave);
    QVERIFY(m_messages->messages().isEmpty());
    QVERIFY(QDir(folder(u"docs"_s)).isEmpty());
}

void TestOneEnDocF::existingFileIsLeftAlone()
{
    const QString existing = makeFile(u"docs/Αγωγή.xlsx"_s, "kept");
    const QString start = folder(u"docs"_s);
    QVERIFY(Vell_CreateNewDocFile(start, u"Αγωγή.xlsx"_s, u".XLS"_s).isEmpty());
    // The blank after the slash belongs to the message text and must match.
    QCOMPARE(messageTexts(), QStringList{u"To αρχείο:\r[ %1/ Αγωγή.xlsx ]\rπου επιχειρείτε να δημιουργήσετε\r"
                                         "υπάρχει ήδη!!!"_s.arg(start)});
    QFile file(existing);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept"));
    // A kind that is neither Word nor Excel ends with an empty result and in silence: the message
    // count stays at the one from the call before.
    QVERIFY(Vell_CreateNewDocFile(start, u"Αγωγή.xlsx"_s, u".PDF"_s).isEmpty());
    QCOMPARE(m_messages->messages().size(), 1);
}

void TestOneEnDocF::officeVersionsAndAMissingOffice_data()
{
    QTest::addColumn<bool>("word");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    const QString excel95 =
        u"Το Excel του MS Office 95 δεν υποστηρίζεται\rόσον αφορά την αυτόματη δημιουργία εγγράφων!"_s;
    QTest::newRow("Word, no office") << true << 9 << u"a.doc"_s << u"Δεν βρέθηκε το MSWord!"_s;
    QTest::newRow("Word, OpenOffice") << true << 101 << u"a.doc"_s << QString();
    QTest::newRow("Excel 95") << false << 7 << u"a.xlsx"_s << excel95;
    QTest::newRow("Excel, OpenOffice") << false << 101 << u"a.xlsx"_s << QString();
    // An .ods has to be converted by the office, so its absence is reported, whereas an .xlsx is
    // written without it.
    QTest::newRow("Excel ods, no office") << false << 13 << u"a.ods"_s << u"Δεν βρέθηκε το MSExcel!"_s;
}

// The versions that make nothing, and the office missing: no file, no result.
void TestOneEnDocF::officeVersionsAndAMissingOffice()
{
    QFETCH(bool, word);
    QFETCH(int, version);
    QFETCH(QString, name);
    QFETCH(QString, message);
    m_info.ZephFilesInfo->Offversion = version;
    const QString before = Vell_NewDocOfficeProgram();
    // The function returns a reference to the program name, so this assignment changes it for the
    // whole process. The guard restores it even when a failed check leaves the function early.
    Vell_NewDocOfficeProgram() = u"tavrion-no-such-office"_s;
    const auto restore = qScopeGuard([&before] { Vell_NewDocOfficeProgram() = before; });
    const QString docs = folder(u"docs"_s);
    const QString path = word ? Vell_CreateWordDoc(docs, QString(), name) : Vell_CreateExcelDoc(docs, QString(), name);
    QVERIFY(path.isEmpty());
    QCOMPARE(messageTexts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QVERIFY(QDir(docs).isEmpty());
    QVERIFY(m_opened.isEmpty());
}

// The template folder's picker offers the workbook templates; the new
// workbook is made from the chosen one, which stays as it was.
void TestOneEnDocF::templateIsAskedForAndOnlyRead()
{
    if (!docHasOffice())
        QSKIP("LibreOffice is not installed");
    TOxalWorkbook book;
    book.sheets.append(TOxalWorkbookSheet());
    book.sheets.first().name = u"Έξοδα"_s;
    book.sheets.first().setCell(1, 1, TOxalWorkbookCell::ofText(u"Πρότυπο"_s));
    const QString templ = folder(u"templates"_s) + u"/Έξοδα.xlsx"_s;
    QString error;
    QVERIFY2(Oxal_WriteWorkbookXlsx(book, templ, error), qPrintable(error));
    const QString converted = folder(u"templates"_s) + u"/Έξοδα.xltx"_s;
    QTemporaryDir work;
    // The template is made by converting a workbook in a separate directory, then moved into the
    // template folder. With the source workbook removed, that folder holds the template alone and
    // the first file listed must be it.
    QVERIFY2(runLibreOffice({u"--convert-to"_s, u"xltx"_s, u"--outdir"_s, work.path(), templ}, 120000, error),
             qPrintable(error));
    QVERIFY(QFile::rename(work.filePath(u"Έξοδα.xltx"_s), converted));
    QFile::remove(templ);
    // Taken before the creation and compared at the end, to show that the template itself was not
    // written to.
    const QByteArray templateBytes = [&converted] {
        QFile file(converted);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    // The flag and the folder together make the creation ask for a template first.
    m_info.ZephFilesInfo->UseExcelProt = true;
    m_info.ZephFilesInfo->TemplatesPath_forNew = folder(u"templates"_s);
    QString mask;
    TTestWindowDriver::answer<TSubDirF>(TSubDirF::WindowKind, [&](TSubDirF *picker) {
        const QModelIndexList files = docListedFiles(picker);
        if (files.isEmpty())
            return true;
        mask = picker->GivenMask;
        Q_EMIT picker->ShellFolder->doubleClicked(files.first());
        return false;
    });
    const QString path = Vell_CreateNewDocFile(folder(u"docs"_s), u"Δαπάνες.xlsx"_s, u".XLS"_s);
    QCOMPARE(mask, u"*.xlt;*.xltx"_s);
    QVERIFY2(messageTexts().isEmpty(), qPrintable(messageTexts().join(u"; "_s)));
    QCOMPARE(path, folder(u"docs"_s) + u"/Δαπάνες.xlsx"_s);
    TOxalWorkbook made;
    QVERIFY2(Oxal_ReadWorkbook(path, made, error), qPrintable(error));
    // This text exists only in the template, so finding it proves that the new workbook was built
    // from it and is not an empty one.
    QCOMPARE(made.sheets.first().cell(1, 1).text, u"Πρότυπο"_s);
    QFile file(converted);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), templateBytes);
}

void TestOneEnDocF::failedConversionShowsItsText()
{
    if (!docHasOffice())
        QSKIP("LibreOffice is not installed");
    const QString docs = folder(u"docs"_s);
    // An extension that LibreOffice has no format for makes the conversion fail. Only the presence
    // of a message is checked, not its wording.
    QVERIFY(Vell_CreateWordDoc(docs, QString(), u"Αγωγή.notakind"_s).isEmpty());
    QCOMPARE(m_messages->messages().size(), 1);
    QVERIFY(!m_messages->last().text.isEmpty());
    QVERIFY(QDir(docs).isEmpty());
    QVERIFY(m_opened.isEmpty());
}

// A double click on a folder of the list selects it in the tree, whose
// files the list then shows; the picker fits its own size.
void TestOneEnDocF::pickerOpensAFolderOfTheList()
{
    makeFile(u"docs/2026/Κλήση.doc"_s);
    QStringList cut;
    QString opened;
    // Called again until it returns false, it works in two steps told apart by the folder shown:
    // in "docs" it waits for the subfolder and double-clicks it, and in the subfolder it waits for
    // the file and double-clicks that, which ends the picker.
    TTestWindowDriver::answer<TSubDirF>(TSubDirF::WindowKind, [&](TSubDirF *picker) {
        const QFileSystemModel *model = static_cast<const QFileSystemModel *>(picker->ShellFolder->model());
        const QModelIndex root = picker->ShellFolder->rootIndex();
        if (picker->ListFolder() == folder(u"docs"_s)) {
            // Counts all rows, since "docs" holds only a folder and docListedFiles would stay
            // empty.
            if (model->rowCount(root) == 0)
                return true;
            cut = Tavrion_CutControls(*picker);
            Q_EMIT picker->ShellFolder->doubleClicked(model->index(0, 0, root));
            return true;
        }
        opened = picker->ListFolder();
        if (docListedFiles(picker).isEmpty())
            return true;
        Q_EMIT picker->ShellFolder->doubleClicked(docListedFiles(picker).first());
        return false;
    });
    const QString chosen = Vell_PickFileInFolder(TSubDirF::ModeLink, folder(u"docs"_s), u"*.doc"_s);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; "_s)));
    QCOMPARE(opened, folder(u"docs/2026"_s));
    QCOMPARE(chosen, folder(u"docs/2026"_s) + u"/Κλήση.doc"_s);
}

void TestOneEnDocF::pickerMaskButtons_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("shown");
    // Both the mask for every file and no mask at all leave nothing to switch between, so the two
    // buttons are hidden.
    QTest::newRow("every file") << u"*.*"_s << false;
    QTest::newRow("none given") << QString() << false;
    QTest::newRow("Word documents") << u"*.doc;*.docx;*.odt"_s << true;
}

void TestOneEnDocF::pickerMaskButtons()
{
    QFETCH(QString, mask);
    QFETCH(bool, shown);
    makeFile(u"docs/a.doc"_s);
    makeFile(u"docs/b.txt"_s);
    // A name without a dot, which must be listed too when every file is asked for.
    makeFile(u"docs/README"_s);
    // Starts with the opposite of the expected value, so the test fails if the callback is never
    // reached.
    bool maskButtons = !shown;
    int listed = 0;
    int listedAll = 0;
    // The list is filtered again after a while: every file is counted once
    // all three show.
    TTestWindowDriver::answer<TSubDirF>(TSubDirF::WindowKind, [&](TSubDirF *picker) {
        const int files = int(docListedFiles(picker).size());
        if (files == 0)
            return true;
        // Runs for the first filled list only. The count was taken before the click, so a masked
        // list of 1 leads to another round, while an unmasked list of 3 goes straight on to the
        // cancel button.
        if (listed == 0) {
            maskButtons = picker->DefMaskOn->isVisibleTo(picker) && picker->AllFilesOn->isVisibleTo(picker);
            listed = files;
            picker->AllFilesOn->click();
        }
        if (files < 3)
            return true;
        listedAll = files;
        picker->UndoB->click();
        return false;
    });
    QVERIFY(Vell_PickFileInFolder(TSubDirF::ModeLink, folder(u"docs"_s), mask).isEmpty());
    QCOMPARE(maskButtons, shown);
    QCOMPARE(listed, shown ? 1 : 3);
    QCOMPARE(listedAll, 3);
}

void TestOneEnDocF::pickerAnswers_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("caption");
    // Confirming with two files selected gives no result, because the picker returns a single
    // path.
    QTest::newRow("two selected") << int(TSubDirF::ModeLink) << u"two"_s << QString() << u"Επιλογή Εγγράφου"_s;
    QTest::newRow("one selected") << int(TSubDirF::ModeTemplate) << u"one"_s << u"a.doc"_s
                                  << u"Επιλογή Πρότυπου Εγγράφου"_s;
    QTest::newRow("double click on a file") << int(TSubDirF::ModeLink) << u"double"_s << u"a.doc"_s
                                            << u"Επιλογή Εγγράφου"_s;
    QTest::newRow("cancelled") << int(TSubDirF::ModeLink) << u"cancel"_s << QString() << u"Επιλογή Εγγράφου"_s;
}

void TestOneEnDocF::pickerAnswers()
{
    QFETCH(int, mode);
    QFETCH(QString, how);
    QFETCH(QString, result);
    QFETCH(QString, caption);
    makeFile(u"docs/a.doc"_s);
    makeFile(u"docs/b.doc"_s);
    QString shownCaption;
    QString info;
    TTestWindowDriver::answer<TSubDirF>(TSubDirF::WindowKind, [&](TSubDirF *picker) {
        const QModelIndexList files = docListedFiles(picker);
        // Both files must be listed before any of them is selected, or the row for the second
        // could be missing.
        if (files.size() < 2)
            return true;
        shownCaption = picker->BasCaption();
        QItemSelectionModel *selection = picker->ShellFolder->selectionModel();
        // Finds the row by file name, so the test doesn't depend on how the list is sorted.
        const auto rowOf = [&](const QString &name) {
            for (const QModelIndex &file : files)
                if (file.data().toString() == name)
                    return file;
            return QModelIndex();
        };
        selection->select(rowOf(u"a.doc"_s), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Read while exactly one file is selected; the second selection of the "two" row comes
        // later and must not affect it.
        info = picker->InfoLab->GetFullHTMLText();
        // Select without Clear adds the second file to the first, while ClearAndSelect would leave
        // only one selected.
        if (how == u"two"_s)
            selection->select(rowOf(u"b.doc"_s), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (how == u"double"_s) {
            Q_EMIT picker->ShellFolder->doubleClicked(rowOf(u"a.doc"_s));
        } else if (how == u"cancel"_s) {
            picker->UndoB->click();
        } else {
            picker->OkB->click();
        }
        return false;
    });
    const QString chosen = Vell_PickFileInFolder(mode, folder(u"docs"_s), u"*.doc"_s);
    QCOMPARE(chosen, result.isEmpty() ? QString() : folder(u"docs"_s) + u'/' + result);
    QCOMPARE(shownCaption, caption);
    // In template mode the info text names the selected file; in link mode it is recognised by a
    // word of its wording.
    QVERIFY(info.contains(mode == TSubDirF::ModeTemplate ? u"a.doc"_s : u"συνδέσετε"_s));
}

// The class with Q_OBJECT is declared in this .cpp, so its generated moc code has to be included
// below, after the class, for the test to link.
QTEST_MAIN(TestOneEnDocF)
#include "tst_OneEnDocF.moc"
