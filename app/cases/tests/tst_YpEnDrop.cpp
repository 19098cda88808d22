// Files and messages dropped on a case's actions window, on the offscreen
// platform against a real server of the test office: the related-file
// actions they become in the window and, stored, in T_RELFILES; the type by
// extension; files outside the declared folders; messages saved into the
// e-mail folder, named by their number, direction and day, and dated by
// their times; the e-mail folder missing; a message that cannot be saved.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_LangLib.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_EnTypeRights.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_UserRightsLoad.h>
#include <Vell_YpEnDrop.h>
#include <Vell_YpEnF.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrl>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The PHYS_TABLEID of an action kept as a related file. newRows uses it to tell such rows from
// others.
constexpr int RelFiles = 4096;
// The type given to a dropped message. Files ending in .msg or .eml get the same one.
constexpr int MessageType = 77;

// What the window holds of one new action.
struct TDropRow {
    // Negative when the row does not belong to the related files, so a comparison with the
    // expected type fails.
    int type = 0;
    QString memo;
    QString file;
    QDate date;
    QTime time;
    int user = 0;
    // From EN_INT2: 1 for a received message, 2 for a sent one, 0 when it is neither.
    int direction = 0;
};

// Builds the raw bytes of one message. The subject also serves as the sender's display name, and
// both are base64 encoded words because they hold Greek text. An empty sent or received leaves
// that header out, which lets a test control which times the message offers.
QByteArray dropMessage(const QString &subject, const QByteArray &sent, const QByteArray &received)
{
    QByteArray message;
    // The date follows the semicolon on a continuation line, which starts with a tab as a folded
    // header must.
    if (!received.isEmpty())
        message += "Received: from mx.example.gr by mail.office.gr with ESMTPS;\r\n\t" + received + "\r\n";
    message += "From: =?UTF-8?B?" + subject.toUtf8().toBase64() + "?= <client@example.gr>\r\n";
    message += "Subject: =?UTF-8?B?" + subject.toUtf8().toBase64() + "?=\r\n";
    if (!sent.isEmpty())
        message += "Date: " + sent + "\r\n";
    message += "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\nΚαλημέρα σας.\r\n";
    return message;
}

// The messages as a mail program drops them: a mailbox, and the folder's
// address when it gives one.
std::unique_ptr<QMimeData> mailData(const QList<QByteArray> &messages, const QString &folder)
{
    QByteArray mailbox;
    // In a mailbox a line beginning with "From " opens a new message. It belongs to the mailbox
    // and not to the message, so it must not turn up in the saved file.
    for (const QByteArray &message : messages)
        mailbox += "From - Tue Mar  5 10:15:00 2024\n" + message + "\n";
    auto data = std::make_unique<QMimeData>();
    data->setData(u"message/rfc822"_s, mailbox);
    // The folder name is percent-encoded inside the address. The NULs are appended as single
    // characters, because a NUL within a string literal would end the text there.
    if (!folder.isEmpty())
        data->setData(u"x-uid-list"_s, "imap://grammateia@mail.office.gr/" + QUrl::toPercentEncoding(folder) + '\0' + "7" + '\0');
    // What such a program offers the file manager comes along and is not linked.
    data->setUrls({QUrl::fromLocalFile(u"/tmp/message.eml"_s)});
    return data;
}

// The URLs keep the order of the list, which matters to the tests where one file stops the drop or
// is passed over.
std::unique_ptr<QMimeData> fileData(const QStringList &files)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &file : files)
        urls.append(QUrl::fromLocalFile(file));
    data->setUrls(urls);
    return data;
}

// A TDateTime counts days, with the time as a fraction. Hour 15 adds 15 / 24 = 0.625, and the
// default of 12 adds 0.5.
TDateTime dropDay(int year, int month, int day, int hour = 12)
{
    return Oxal_EncodeDate(year, month, day) + hour / 24.0;
}

// Expected moments are written in UTC and turned into local time here, so the comparisons hold in
// whatever time zone the tests run.
QDateTime dropLocal(const QDateTime &moment)
{
    return moment.toLocalTime();
}

// The window stores canonical paths, so the name is made canonical before comparing. The result
// points into the caller's list and is valid only as long as that list; it is null when no row has
// the file.
const TDropRow *rowOfFile(const QList<TDropRow> &rows, const QString &file)
{
    const QString stored = QFileInfo(file).canonicalFilePath();
    for (const TDropRow &row : rows)
        if (row.file == stored)
            return &row;
    return nullptr;
}

} // namespace

// A test makes its own case with makeCase, shows its window with open, sends events through drop
// and then reads the new actions with newRows and the messages shown with texts. The server, the
// globals and the folders are shared, so init puts back the settings that tests change and cleanup
// closes the windows and empties the e-mail folder. Tests that depend on message numbers set the
// generator first.
class TestYpEnDrop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void droppedFileBecomesARelatedDocument();
    void typeByExtension_data();
    void typeByExtension();
    void fileOutsideTheFoldersStopsTheDrop_data();
    void fileOutsideTheFoldersStopsTheDrop();
    void threeMessagesFromTheInbox();
    void direction_data();
    void direction();
    void messageHandler_data();
    void messageHandler();
    void emailFolderMissing_data();
    void emailFolderMissing();
    void unsavableMessageIsReportedAndItsNumberNotReused();
    void typesTheUserMayNotInsert();
    void dragsOverTheWindowsControls();

private:
    TYpEnF *open(int caseId);
    int makeCase();
    void drop(TYpEnF &window, const QMimeData &data);
    QString made(const QString &relative, const QByteArray &content = "x");
    void setNextMessageNumber(int number);
    QList<TDropRow> newRows(TYpEnF &window) const;
    QStringList texts() const;
    QString docs(const QString &name) const { return m_dir.filePath(u"docs/"_s + name); }
    // Stored file names are canonical, so the expected prefix must be too; the slash lets a bare
    // name be appended. The folder has to exist, as the canonical path of a missing one is empty.
    QString mails() const { return QFileInfo(m_dir.filePath(u"emails"_s)).canonicalFilePath() + u'/'; }

    TTestOffice m_office;
    // Holds the files and settings of the run and removes them when it is destroyed.
    QTemporaryDir m_dir;
    std::unique_ptr<TTestWorkstation> m_station;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    TVell_ApplInfo m_info;
    // A QPointer turns null when its window is destroyed, which is how cleanup knows that a closed
    // window is really gone.
    QList<QPointer<TYpEnF>> m_windows;
    // Numbers the cases, so that each gets an YP_ARC1 of its own by which makeCase can find it
    // again.
    int m_cases = 0;
};

void TestYpEnDrop::initTestCase()
{
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    QVERIFY(m_dir.isValid());
    // Only docs is declared as an accepted folder. Its subfolder must be accepted with it, while
    // docs2 and outside exist to be refused, and emails receives the saved messages.
    for (const char *folder : {"Private", "docs/sub", "docs2", "outside", "emails"})
        QVERIFY(QDir(m_dir.path()).mkpath(QString::fromLatin1(folder)));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_station = std::make_unique<TTestWorkstation>(m_office, u"PC-01"_s);
    QVERIFY(m_station->logInDrainingByHand(u"DEMO"_s, Uni_UpperCase(TTestOffice::demoPassword())));
    m_info.Init_Info();
    m_info.Appl_Level = 600;
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    User_Info = &m_station->user;
    // The private folder and both ini files are placed in the temporary folder, so that settings
    // are not looked for elsewhere.
    m_info.FilesInfo->Private_Path = m_dir.filePath(u"Private/"_s);
    m_info.FilesInfo->IniFName = m_dir.filePath(u"Private/Tavrion.ini"_s);
    m_info.FilesInfo->Local_IniFName = m_dir.filePath(u"Private/User_Tavrion.ini"_s);
    m_globals = std::make_unique<TVellGlobF>();
    m_info.Appl_GlobalsForm = m_globals.get();
    m_info.Appl_DataModule = &m_station->dm;
    Vell_ReLoad_CurrUser(*m_globals, m_station->dm, m_station->user, false, false);
    Vell_Load_HelpTables(*m_globals, m_station->dm, 255, u"04.107"_s);
    m_main = std::make_unique<TOxalMainFormF>();
    m_info.MainForm = m_main.get();
    m_main->resize(1200, 900);
    m_main->show();
}

void TestYpEnDrop::init()
{
    Init_GlWindArray();
    // messageHandler changes these defaults and emailFolderMissing changes the e-mail folder
    // below, so both are set again before each test.
    m_info.DefUV = TDefValues();
    m_info.PathsList = {m_dir.filePath(u"docs"_s)};
    m_info.ZephFilesInfo->New_DDEmail_Path = m_dir.filePath(u"emails"_s);
    // A new recorder for each test, so texts() starts out empty.
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestYpEnDrop::cleanup()
{
    for (const QPointer<TYpEnF> &window : std::as_const(m_windows))
        if (window) {
            // Set before the close, since many tests end with actions that were never stored.
            window->immed_exit = true;
            window->CloseWindow();
        }
    // A closed window may be destroyed only later, from the event loop, so this keeps processing
    // events until all the pointers are null. The recorder is dropped after that, so it is still
    // there for anything shown while closing.
    QTRY_VERIFY(std::all_of(m_windows.cbegin(), m_windows.cend(), [](const auto &window) { return window.isNull(); }));
    m_windows.clear();
    m_messages.reset();
    Init_GlWindArray();
    // Tests reuse numbers and days: 0000041_RCVD_05_03_24.eml is written by two of them. A file
    // left over from one would make the other's save fail because the name is taken.
    for (const QFileInfo &saved : QDir(mails()).entryInfoList(QDir::Files))
        QFile::remove(saved.filePath());
}

void TestYpEnDrop::cleanupTestCase()
{
    m_main.reset();
    m_globals.reset();
    m_station.reset();
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
}

// The window is noted for cleanup before it is shown. A null result is passed on, and the callers
// check it.
TYpEnF *TestYpEnDrop::open(int caseId)
{
    TYpEnF *window = Vell_ShowCaseActions(caseId);
    if (window) {
        m_windows.append(window);
        window->show();
    }
    return window;
}

// A case of its own for each test, handled by "giorgos".
int TestYpEnDrop::makeCase()
{
    const QString arc1 = u"ΣΥΡ-%1"_s.arg(++m_cases);
    // The case belongs to Γιώργος Αντωνίου and not to the logged-in DEMO user, a difference that
    // messageHandler depends on. YP_DIKAST is 1, the value expected later in EN_DIKAST of the
    // stored row.
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, "
                     "YP_PLACE, YP_DIKAST, YP_CUSTST) values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where "
                     "SY_AFM = '045123787'), 0, 'Υπόθεση συσχετισμού εγγράφων', 1910, ?, 'ΦΑΚ', (select USR_ID from "
                     "T_USERS where USR_NAME = 'Γιώργος Αντωνίου'), 0, 1, 0)"_s,
                     {arc1});
    // The generator picks the YP_ID inside the insert, so it is read back through the YP_ARC1 that
    // no other case made here has.
    return m_office.query(u"select YP_ID from T_YPOTHES where YP_ARC1 = ?"_s, {arc1}).rows.at(0).at(0).toInt();
}

// Dropped as the file manager or a mail program drops, and handled once the
// drag is over.
void TestYpEnDrop::drop(TYpEnF &window, const QMimeData &data)
{
    // The middle of the window serves as the position for both events.
    const QPointF centre(window.width() / 2.0, window.height() / 2.0);
    QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    // A failure here leaves only this helper. The calling test goes on and fails on its own
    // checks.
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(centre, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &dropped);
    QVERIFY(dropped.isAccepted());
    // A move must not be reported, because the program that started the drag could then delete its
    // original.
    QVERIFY(dropped.dropAction() == Qt::CopyAction || dropped.dropAction() == Qt::LinkAction);
    // The window handles the drop through a queued call, which is delivered here. Without this
    // newRows would find nothing yet, and the callers' mime data, often a temporary, is gone soon
    // after this function returns.
    QCoreApplication::sendPostedEvents(window.findChild<TYpEnDrop *>(), QEvent::MetaCall);
}

// Creates the file or overwrites an existing one, and returns its full name, or an empty one when
// the writing fails. The folder must already exist.
QString TestYpEnDrop::made(const QString &relative, const QByteArray &content)
{
    const QString name = m_dir.filePath(relative);
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return name;
}

void TestYpEnDrop::setNextMessageNumber(int number)
{
    // The generator holds the last number given out and a draw adds one first. For 41 it is set to
    // 40, so the next message gets 41.
    m_office.execute(u"set generator GEN_DDMSG_ID to %1"_s.arg(number - 1));
}

// Collects the actions added in the window and not yet stored. It walks the window's own table, so
// the table's current row has moved to the end afterwards.
QList<TDropRow> TestYpEnDrop::newRows(TYpEnF &window) const
{
    QList<TDropRow> rows;
    TOxalDataSet &table = *window.AllEnT;
    for (table.first(); !table.eof(); table.next()) {
        // The value 1 marks the new rows; whatever the case already had is skipped.
        if (table.fieldByName(u"ENCALC_MEMSTATUS"_s).asInteger() != 1)
            continue;
        TDropRow row;
        row.type = table.fieldByName(u"EN_CATEG"_s).asInteger();
        row.memo = table.fieldByName(u"EN_MEMO"_s).asString();
        row.file = table.fieldByName(u"EN_FNAME"_s).asString();
        row.date = table.fieldByName(u"EN_DATE"_s).asDate();
        const TOxalField &time = table.fieldByName(u"EN_TIME"_s);
        // An empty field becomes an invalid QTime, so a missing time can be told from midnight.
        row.time = time.isNull() ? QTime() : time.asDateTime().time();
        row.user = table.fieldByName(u"EN_USER"_s).asInteger();
        row.direction = table.fieldByName(u"EN_INT2"_s).asInteger();
        if (table.fieldByName(u"PHYS_TABLEID"_s).asInteger() != RelFiles)
            row.type = -row.type;
        rows.append(row);
    }
    // Sorting by file name makes the result independent of the window's order. Message names begin
    // with a number padded to seven digits, so they come out in the order in which the numbers
    // were drawn.
    std::sort(rows.begin(), rows.end(), [](const TDropRow &a, const TDropRow &b) { return a.file < b.file; });
    return rows;
}

// The texts in the order they were recorded. Comparing with an empty list asserts that the user
// was shown nothing.
QStringList TestYpEnDrop::texts() const
{
    QStringList shown;
    for (const TOxalMessageRequest &message : m_messages->messages())
        shown.append(message.text);
    return shown;
}

void TestYpEnDrop::droppedFileBecomesARelatedDocument()
{
    const QString file = made(u"docs/a.DOCX"_s);
    QVERIFY(!file.isEmpty());
    const int caseId = makeCase();
    TYpEnF *window = open(caseId);
    QVERIFY(window);
    drop(*window, *fileData({file}));
    QCOMPARE(texts(), QStringList());
    const QList<TDropRow> rows = newRows(*window);
    QCOMPARE(rows.size(), 1);
    const QString stored = QFileInfo(file).canonicalFilePath();
    QCOMPARE(rows[0].type, 72);
    // The memo is the name without its extension, which follows in parentheses and in small
    // letters, so a.DOCX gives "a (docx)".
    QCOMPARE(rows[0].memo, u"a (docx)"_s);
    QCOMPARE(rows[0].file, stored);
    QCOMPARE(rows[0].date, QDate::currentDate());
    // A dropped file gets a day but no time of day; an empty field and midnight are both accepted.
    QVERIFY(!rows[0].time.isValid() || rows[0].time == QTime(0, 0));
    QCOMPARE(rows[0].user, m_station->user.User_id);
    QVERIFY(window->is_changed);
    QVERIFY(window->DoStoreRecL->isVisible());

    window->DoStoreRecL->trigger();
    QCOMPARE(texts(), QStringList());
    // Read through the office's own connection and not from the window, so it proves that the row
    // reached the server.
    const TOxalTableImage row = m_office.query(u"select EN_CATEG, EN_MEMO, EN_FNAME, EN_DATE, EN_USER, CR_USER, EN_DIKAST "
                                               "from T_RELFILES where EN_YPOTH = ?"_s,
                                               {caseId});
    QCOMPARE(row.rows.size(), 1);
    QCOMPARE(row.rows[0][0].toInt(), 72);
    QCOMPARE(row.rows[0][1].toString(), u"a (docx)"_s);
    QCOMPARE(row.rows[0][2].toString(), stored);
    QCOMPARE(row.rows[0][3].toDate(), QDate::currentDate());
    QCOMPARE(row.rows[0][4].toInt(), m_station->user.User_id);
    QCOMPARE(row.rows[0][5].toInt(), m_station->user.User_id);
    // The same value that makeCase gave the case in YP_DIKAST.
    QCOMPARE(row.rows[0][6].toInt(), 1);
    // The file is linked where it lies, neither copied nor moved.
    QVERIFY(QFile::exists(file));
}

// Type 0 means that no action is made. Only the part after the last dot counts and it needs at
// least three characters, so "archive.tar.gz" ends in "gz" and is passed over, while "Αγωγή
// 12.2024.docx" is a docx that keeps its inner dot in the memo. An unknown extension that is long
// enough falls to type 75.
void TestYpEnDrop::typeByExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("memo");
    QTest::newRow("doc") << u"b.doc"_s << 72 << u"b (doc)"_s;
    QTest::newRow("odt") << u"c.odt"_s << 72 << u"c (odt)"_s;
    QTest::newRow("xls") << u"d.xls"_s << 73 << u"d (xls)"_s;
    QTest::newRow("ODS") << u"e.ODS"_s << 73 << u"e (ods)"_s;
    QTest::newRow("xlsx") << u"f.xlsx"_s << 73 << u"f (xlsx)"_s;
    QTest::newRow("txt") << u"Σημειώσεις.txt"_s << 74 << u"Σημειώσεις (txt)"_s;
    QTest::newRow("other of three") << u"h.rtf"_s << 75 << u"h (rtf)"_s;
    QTest::newRow("other of four") << u"i.html"_s << 75 << u"i (html)"_s;
    QTest::newRow("interest worksheet") << u"j.TO2"_s << 76 << u"j (to2)"_s;
    QTest::newRow("msg") << u"k.msg"_s << 77 << u"k (msg)"_s;
    QTest::newRow("eml") << u"l.eml"_s << 77 << u"l (eml)"_s;
    QTest::newRow("pdf") << u"m.pdf"_s << 78 << u"m (pdf)"_s;
    QTest::newRow("dots in the name") << u"Αγωγή 12.2024.docx"_s << 72 << u"Αγωγή 12.2024 (docx)"_s;
    QTest::newRow("in a subfolder") << u"sub/n.pdf"_s << 78 << u"n (pdf)"_s;
    QTest::newRow("no extension") << u"README"_s << 0 << QString();
    QTest::newRow("two letters") << u"x.js"_s << 0 << QString();
    QTest::newRow("one letter") << u"y.c"_s << 0 << QString();
    QTest::newRow("last part of two letters") << u"archive.tar.gz"_s << 0 << QString();
}

// The file after each one is still handled.
void TestYpEnDrop::typeByExtension()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QString, memo);
    const QString file = made(u"docs/"_s + name);
    const QString after = made(u"docs/zz-after.pdf"_s);
    QVERIFY(!file.isEmpty() && !after.isEmpty());
    TYpEnF *window = open(makeCase());
    QVERIFY(window);
    drop(*window, *fileData({file, after}));
    QCOMPARE(texts(), QStringList());
    const QList<TDropRow> rows = newRows(*window);
    // The second file, a pdf, gives a row in all cases, so there are two rows with a known type
    // and one without.
    QCOMPARE(rows.size(), type ? 2 : 1);
    const TDropRow *next = rowOfFile(rows, after);
    QVERIFY(next);
    QCOMPARE(next->type, 78);
    const TDropRow *dropped = rowOfFile(rows, file);
    // Both sides are compared as truth values: a row for the file must exist exactly when a type
    // is expected.
    QCOMPARE(dropped != nullptr, type != 0);
    if (dropped) {
        QCOMPARE(dropped->type, type);
        QCOMPARE(dropped->memo, memo);
    }
}

// The files are created while the rows are being built, so the order matters: the ".." row names
// the same secret.pdf that the first row made.
void TestYpEnDrop::fileOutsideTheFoldersStopsTheDrop_data()
{
    QTest::addColumn<QString>("outside");
    QTest::newRow("another folder") << made(u"outside/secret.pdf"_s);
    // The path of docs2 begins with the whole path of docs, so comparing the starts of the names
    // without regard to the folder boundary would let it in.
    QTest::newRow("a sibling with the same start") << made(u"docs2/x.pdf"_s);
    QTest::newRow("out through ..") << m_dir.filePath(u"docs/../outside/secret.pdf"_s);
    QTest::newRow("a name with marks") << made(u"outside/<b>Α & Β.pdf"_s);
    // The link lies in the accepted folder but its target does not, so the target has to decide.
    // An old link is removed first, since a link cannot be made over an existing name. If linking
    // fails the name is empty and the test stops at its first check.
    QTest::newRow("a link inside to a file outside") << [this] {
        const QString link = docs(u"link.pdf"_s);
        QFile::remove(link);
        return QFile::link(made(u"outside/target.pdf"_s), link) ? link : QString();
    }();
}

void TestYpEnDrop::fileOutsideTheFoldersStopsTheDrop()
{
    QFETCH(QString, outside);
    QVERIFY(QFileInfo::exists(outside));
    const QString first = made(u"docs/first.pdf"_s);
    const QString last = made(u"docs/last.pdf"_s);
    TYpEnF *window = open(makeCase());
    QVERIFY(window);
    // The refused file stands between two good ones. The one before it stays linked and the one
    // after it is never reached, which is why a single row is expected below.
    drop(*window, *fileData({first, outside, last}));
    // The name is shown as it is, not read as marks.
    QString shown = QUrl::fromLocalFile(outside).toLocalFile();
    // The ampersand must be replaced first, or the one in "&lt;" would be replaced again. The name
    // "<b>Α & Β.pdf" is expected as "&lt;b&gt;Α &amp; Β.pdf".
    shown.replace(u'&', u"&amp;"_s).replace(u'<', u"&lt;"_s).replace(u'>', u"&gt;"_s);
    QCOMPARE(texts(), QStringList{u"To Αρχείο:\r"_s + shown
                                  + u"\rδεν βρίσκεται σε αποδεκτό κατάλογο και δεν μπορεί να συσχετισθεί\rΗ διαδικασία θα "
                                    "διακοπεί"_s});
    const QList<TDropRow> rows = newRows(*window);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].file, QFileInfo(first).canonicalFilePath());
}

void TestYpEnDrop::threeMessagesFromTheInbox()
{
    setNextMessageNumber(41);
    const int caseId = makeCase();
    TYpEnF *window = open(caseId);
    QVERIFY(window);
    // The clock supplies the day in the file names. The second message arrived on 4 March at 23:45
    // UTC and is still named 05_03_24.
    window->findChild<TYpEnDrop *>()->SetClock([] { return dropDay(2024, 3, 5, 15); });
    const QList<QByteArray> messages{
        dropMessage(u"Αγωγή Παπαδόπουλου"_s, "Mon, 4 Mar 2024 18:00:00 +0200", "Tue, 5 Mar 2024 08:10:05 +0200"),
        dropMessage(u"Re: Δικάσιμος"_s, "Mon, 4 Mar 2024 21:30:00 +0000", "Mon, 4 Mar 2024 23:45:00 +0000"),
        dropMessage(u"Σχέδιο εξώδικης"_s, "Tue, 5 Mar 2024 09:00:00 +0200", "Tue, 5 Mar 2024 09:00:40 +0200")};
    drop(*window, *mailData(messages, u"INBOX"_s));
    QCOMPARE(texts(), QStringList());
    const QStringList names{u"0000041_RCVD_05_03_24.eml"_s, u"0000042_RCVD_05_03_24.eml"_s,
                            u"0000043_RCVD_05_03_24.eml"_s};
    QCOMPARE(QDir(mails()).entryList(QDir::Files, QDir::Name), names);
    for (int i = 0; i < 3; ++i) {
        QFile saved(mails() + names[i]);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The saved bytes equal the message alone, without the mailbox line before it or the line
        // break added after it.
        QCOMPARE(saved.readAll(), messages[i]);
    }
    // These are the times of the Received headers and not of the Date headers, as fits an inbox.
    // The first is 08:10:05 at +0200, which is 06:10:05 in UTC, although the message was sent the
    // evening before.
    const QDateTime received[] = {QDateTime(QDate(2024, 3, 5), QTime(6, 10, 5), QTimeZone::utc()),
                                  QDateTime(QDate(2024, 3, 4), QTime(23, 45), QTimeZone::utc()),
                                  QDateTime(QDate(2024, 3, 5), QTime(7, 0, 40), QTimeZone::utc())};
    const QString subjects[] = {u"Αγωγή Παπαδόπουλου"_s, u"Re: Δικάσιμος"_s, u"Σχέδιο εξώδικης"_s};
    const QList<TDropRow> rows = newRows(*window);
    QCOMPARE(rows.size(), 3);
    // newRows sorts by file name, so row i is the message that drew number 41 + i and the arrays
    // line up.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(rows[i].type, MessageType);
        QCOMPARE(rows[i].file, mails() + names[i]);
        QCOMPARE(rows[i].date, dropLocal(received[i]).date());
        QCOMPARE(rows[i].time, dropLocal(received[i]).time());
        QCOMPARE(rows[i].direction, 1);
        QCOMPARE(rows[i].memo, subjects[i]);
    }

    window->DoStoreRecL->trigger();
    QCOMPARE(texts(), QStringList());
    // Ordered by file name for the same reason: the rows must come back in the order of the three
    // messages.
    const TOxalTableImage stored = m_office.query(u"select EN_CATEG, EN_INT2, EN_MEMO, EN_FNAME, EN_DATE from T_RELFILES "
                                                  "where EN_YPOTH = ? order by EN_FNAME"_s,
                                                  {caseId});
    QCOMPARE(stored.rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(stored.rows[i][0].toInt(), MessageType);
        QCOMPARE(stored.rows[i][1].toInt(), 1);
        QCOMPARE(stored.rows[i][2].toString(), subjects[i]);
        QCOMPARE(stored.rows[i][3].toString(), mails() + names[i]);
        QCOMPARE(stored.rows[i][4].toDate(), dropLocal(received[i]).date());
    }
}

// The answer column is 0 when the folder alone decides and no question may appear, a button number
// when one is queued, and -1 when the question is left to Escape. The mark is empty between its
// underscores when the direction is neither, as in 0000007__05_03_24.eml.
void TestYpEnDrop::direction_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("mark");
    QTest::newRow("Sent") << u"Sent"_s << 0 << 2 << u"_SENT_"_s;
    QTest::newRow("Greek sent") << u"Απεσταλμένα"_s << 0 << 2 << u"_SENT_"_s;
    QTest::newRow("Greek inbox") << u"Εισερχόμενα"_s << 0 << 1 << u"_RCVD_"_s;
    QTest::newRow("inbox in small letters") << u"inbox"_s << 0 << 1 << u"_RCVD_"_s;
    QTest::newRow("no folder, incoming") << QString() << 1 << 1 << u"_RCVD_"_s;
    QTest::newRow("no folder, outgoing") << QString() << 2 << 2 << u"_SENT_"_s;
    QTest::newRow("no folder, other") << QString() << 3 << 0 << u"__"_s;
    QTest::newRow("another folder, Escape") << u"Υποθέσεις"_s << -1 << 0 << u"__"_s;
}

// One question for the whole drop; "Άλλο" dates the actions by the drop.
void TestYpEnDrop::direction()
{
    QFETCH(QString, folder);
    QFETCH(int, answer);
    QFETCH(int, direction);
    QFETCH(QString, mark);
    setNextMessageNumber(7);
    TYpEnF *window = open(makeCase());
    QVERIFY(window);
    // Twenty minutes are 20 / 1440 of a day, so the drop takes place at 15:20.
    const TDateTime now = dropDay(2024, 3, 5, 15) + (20.0 / 1440);
    window->findChild<TYpEnDrop *>()->SetClock([now] { return now; });
    // With -1 nothing is queued, and the outcome expected is that of the third button, which is
    // also the Escape button.
    if (answer > 0)
        m_messages->queueAnswer(answer);
    // Sent and received lie two minutes apart, so the time of the action shows which header it was
    // taken from.
    const QByteArray sent = "Mon, 4 Mar 2024 18:00:00 +0000";
    const QByteArray received = "Mon, 4 Mar 2024 18:02:00 +0000";
    drop(*window, *mailData({dropMessage(u"Πρώτο"_s, sent, received), dropMessage(u"Δεύτερο"_s, sent, received)}, folder));
    const QString question = u"Τα μηνύματα που συσχετίζετε είναι Εισερχόμενα ή Εξερχόμενα;<br>(Ανάλογα θα χρησιμοποιηθεί "
                             "στον συσχετισμό η ημερομηνία κ ώρα Παραλαβής ή Αποστολής)"_s;
    if (answer == 0) {
        QCOMPARE(texts(), QStringList());
    } else {
        // Two messages are dropped but the list holds a single question, so the answer has to
        // serve for both.
        QCOMPARE(texts(), QStringList{question});
        QCOMPARE(m_messages->last().buttons, (QStringList{u"Εισερχόμενα"_s, u"Εξερχόμενα"_s, u"Άλλο"_s}));
        QCOMPARE(m_messages->last().escButton, 3);
    }
    const QStringList names{u"0000007"_s + mark + u"05_03_24.eml"_s, u"0000008"_s + mark + u"05_03_24.eml"_s};
    QCOMPARE(QDir(mails()).entryList(QDir::Files, QDir::Name), names);
    // Received messages take 18:02, sent ones 18:00, and the rest the moment of the drop given by
    // the clock.
    const QDateTime expected = direction == 1 ? dropLocal(QDateTime(QDate(2024, 3, 4), QTime(18, 2), QTimeZone::utc()))
                               : direction == 2 ? dropLocal(QDateTime(QDate(2024, 3, 4), QTime(18, 0), QTimeZone::utc()))
                                                : Oxal_ToQDateTime(now);
    const QList<TDropRow> rows = newRows(*window);
    QCOMPARE(rows.size(), 2);
    for (const TDropRow &row : rows) {
        QCOMPARE(row.direction, direction);
        QCOMPARE(row.date, expected.date());
        QCOMPARE(row.time, expected.time());
    }
}

void TestYpEnDrop::messageHandler_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<bool>("caseHandler");
    QTest::addColumn<bool>("user");
    QTest::newRow("the logged-in user") << -102 << false << true;
    QTest::newRow("the case's handler") << -101 << true << false;
    QTest::newRow("none") << 0 << false << false;
}

// Files always take the user; messages follow the workstation's rule.
void TestYpEnDrop::messageHandler()
{
    QFETCH(int, rule);
    QFETCH(bool, caseHandler);
    QFETCH(bool, user);
    m_info.DefUV.NewEnerg_DefUser = rule;
    setNextMessageNumber(100);
    TYpEnF *window = open(makeCase());
    QVERIFY(window);
    // If the two were the same person, the rules -101 and -102 would give equal results and the
    // test could not tell them apart.
    QVERIFY(window->Case_MainUser != m_station->user.User_id);
    // The Sent folder settles the direction, so no question interrupts the test.
    drop(*window, *mailData({dropMessage(u"Ενημέρωση"_s, "Mon, 4 Mar 2024 18:00:00 +0000", {})}, u"Sent"_s));
    drop(*window, *fileData({made(u"docs/handled.pdf"_s)}));
    const QList<TDropRow> rows = newRows(*window);
    QCOMPARE(rows.size(), 2);
    // The rows are sorted by path, so the message is found by its type and not by its place.
    const TDropRow &message = rows[0].type == MessageType ? rows[0] : rows[1];
    const TDropRow &file = rows[0].type == MessageType ? rows[1] : rows[0];
    // The rule -101 gives the case's handler, -102 the logged-in user, and 0 leaves the message
    // with no user.
    QCOMPARE(message.user, caseHandler ? window->Case_MainUser : user ? m_station->user.User_id : 0);
    QCOMPARE(file.user, m_station->user.User_id);
}

// A setting of blanks counts as not set and has its own text. A missing folder and a plain file in
// its place share the other text, which shows the setting with a slash added at the end.
void TestYpEnDrop::emailFolderMissing_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("text");
    QTest::newRow("not set") << u"  "_s
                             << u"Δεν έχει ορισθεί ο κατάλογος καταγραφής των νεοσυσχετιζομένων emails!<br>Ορίστε τον "
                                "(Μενού <b>Διαχείριση</b>/Επιλογή <b>Κεντρικές Ρυθμίσεις</b>/Σελ: <b>Παράμετροι Εγγράφων "
                                "2</b>)<br>και ξαναδοκιμάστε!"_s;
    const QString gone = m_dir.filePath(u"no-such-folder"_s);
    QTest::newRow("not there") << gone
                               << u"Ο προκαθορισμένος κατάλογος<br><b>"_s + gone
                                      + u"/</b><br>δεν υπάρχει!. <br>Ο συσχετισμός δεν μπορεί να γίνει!"_s;
    const QString file = made(u"outside/not-a-folder"_s);
    QTest::newRow("a file") << file
                            << u"Ο προκαθορισμένος κατάλογος<br><b>"_s + file
                                   + u"/</b><br>δεν υπάρχει!. <br>Ο συσχετισμός δεν μπορεί να γίνει!"_s;
}

// Nothing saved, no number drawn, no action.
void TestYpEnDrop::emailFolderMissing()
{
    QFETCH(QString, setting);
    QFETCH(QString, text);
    m_info.ZephFilesInfo->New_DDEmail_Path = setting;
    setNextMessageNumber(200);
    TYpEnF *window = open(makeCase());
    QVERIFY(window);
    drop(*window, *mailData({dropMessage(u"Χαμένο"_s, "Mon, 4 Mar 2024 18:00:00 +0000", {})}, u"INBOX"_s));
    QCOMPARE(texts(), QStringList{text});
    QCOMPARE(m_messages->last().kind, int(mkWarning));
    QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    QCOMPARE(newRows(*window).size(), 0);
    QVERIFY(!window->is_changed);
    // mails() still names the usual e-mail folder, so this shows that the message was not saved
    // there instead.
    QCOMPARE(QDir(mails()).entryList(QDir::Files), QStringList());
    // A step of 0 reads the generator without moving it. It was set to 199 so that the next number
    // would be 200, and 199 means that none was drawn.
    QCOMPARE(m_office.query(u"select gen_id(GEN_DDMSG_ID, 0) from rdb$database"_s).rows.at(0).at(0).toInt(), 199);
}

// An existing file of the same name is left as it was; the number is spent.
void TestYpEnDrop::unsavableMessageIsReportedAndItsNumberNotReused()
{
    setNextMessageNumber(41);
    TYpEnF *window = open(makeCase());
    QVERIFY(window);
    window->findChild<TYpEnDrop *>()->SetClock([] { return dropDay(2024, 3, 5); });
    // Takes the name that the second message would get, with content of its own so that an
    // overwrite would show.
    const QString taken = made(u"emails/0000042_RCVD_05_03_24.eml"_s, "kept");
    QVERIFY(!taken.isEmpty());
    const QByteArray received = "Tue, 5 Mar 2024 08:00:00 +0000";
    drop(*window, *mailData({dropMessage(u"Ένα"_s, {}, received), dropMessage(u"Δύο"_s, {}, received),
                             dropMessage(u"Τρία"_s, {}, received)},
                            u"INBOX"_s));
    // The Idx in the text is the message's place in the drop, counted from one, and the name given
    // is the one already taken.
    QCOMPARE(texts(), QStringList{u"Το EMAIL δεν συνδέθηκε!<br>Idx: 2<br> Variant Assigned<br>"_s + taken
                                  + u"(the file exists already)"_s});
    QCOMPARE(m_messages->last().kind, int(mkStop));
    QCOMPARE(m_messages->last().buttons, QStringList{u"&ΟΚ"_s});
    QFile kept(taken);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), "kept"_ba);
    // The failure does not end the drop: the third message is saved under 43, and only the second
    // has no action.
    QList<TDropRow> rows = newRows(*window);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].file, mails() + u"0000041_RCVD_05_03_24.eml"_s);
    QCOMPARE(rows[0].memo, u"Ένα"_s);
    QCOMPARE(rows[1].file, mails() + u"0000043_RCVD_05_03_24.eml"_s);
    QCOMPARE(rows[1].memo, u"Τρία"_s);

    // Forgets the first drop's message, so the next check sees only what the second drop shows.
    m_messages->clear();
    drop(*window, *mailData({dropMessage(u"Τέσσερα"_s, {}, received)}, u"INBOX"_s));
    QCOMPARE(texts(), QStringList());
    rows = newRows(*window);
    QCOMPARE(rows.size(), 3);
    // The numbering goes on from 43 to 44 and does not return to the 42 that was spent on the
    // failed save.
    QCOMPARE(rows[2].file, mails() + u"0000044_RCVD_05_03_24.eml"_s);
}

// A file of such a type is passed over, the next one still linked; messages
// are not saved at all, and draw no numbers.
void TestYpEnDrop::typesTheUserMayNotInsert()
{
    // The two lines begin with 78 and 77, the types of the pdf and of the messages dropped below.
    Vell_Load_EnTypesRestr(*m_globals->EnTypesRestrT, u"78|-1@0|@|@\n77|-1@0|@|@"_s, {});
    // The table belongs to the globals shared by all the tests. The guard puts the restrictions
    // back even when a failing check leaves the function early.
    const auto restore = qScopeGuard([this] { Vell_Apply_EnTypesRestr(*m_globals); });
    setNextMessageNumber(300);
    TYpEnF *window = open(makeCase());
    QVERIFY(window);
    const QString refused = u"Ανεπαρκή Δικαιώματα για την Εισαγωγή αυτού του Είδους Ενέργειας!"_s;
    drop(*window, *fileData({made(u"docs/refused.pdf"_s), made(u"docs/allowed.docx"_s)}));
    // One text for two files: the pdf is refused, and the docx after it is linked without a word.
    QCOMPARE(texts(), QStringList{refused});
    QList<TDropRow> rows = newRows(*window);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].type, 72);

    m_messages->clear();
    drop(*window, *mailData({dropMessage(u"Απαγορευμένο"_s, "Mon, 4 Mar 2024 18:00:00 +0000", {})}, u"INBOX"_s));
    QCOMPARE(texts(), QStringList{refused});
    // Still the single row from the first drop, so the refused message added none.
    QCOMPARE(newRows(*window).size(), 1);
    QCOMPARE(QDir(mails()).entryList(QDir::Files), QStringList());
    // The generator stands where it was set, so the refusal came before a number was drawn.
    QCOMPARE(m_office.query(u"select gen_id(GEN_DDMSG_ID, 0) from rdb$database"_s).rows.at(0).at(0).toInt(), 299);
}

// The header and the group box take column drags of their own; files dragged
// over them are the window's, anything else stays theirs.
void TestYpEnDrop::dragsOverTheWindowsControls()
{
    TYpEnF *window = open(makeCase());
    QVERIFY(window);
    // Gathers the child widgets that accept drops themselves, as Qt offers a drag to such a widget
    // before the window around it.
    QList<QWidget *> controls;
    for (QWidget *child : window->findChildren<QWidget *>())
        if (child->acceptDrops())
            controls.append(child);
    // With an empty list the loop below would check nothing and the test would still pass.
    QVERIFY(!controls.isEmpty());
    // The drag events keep only a plain pointer to the data, so it has to stay alive for the whole
    // loop.
    const auto files = fileData({made(u"docs/over.pdf"_s)});
    QMimeData text;
    text.setText(u"κείμενο"_s);
    for (QWidget *control : controls) {
        // Sent to the control itself and not to the window, so acceptance shows that files are
        // taken even where the control has its own drag handling.
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction | Qt::LinkAction, files.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(control, &enter);
        QVERIFY2(enter.isAccepted(), qPrintable(control->metaObject()->className()));
    }
    // Plain text carries neither files nor messages, so the window must not accept it.
    QDragEnterEvent plain(QPoint(2, 2), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &plain);
    QVERIFY(!plain.isAccepted());
}

QTEST_MAIN(TestYpEnDrop)
#include "tst_YpEnDrop.moc"
