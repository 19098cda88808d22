/*
 * Tests the file and folder edits with their browse button, along with the path helpers behind
 * them: command line splitting, quoting, long names and delimited lists. Most dialog tests put a
 * TFileDialogAnswer or TFolderDialogAnswer in scope, which replaces the dialog runner, records
 * what the edit passed in and answers in the user's place. A click on the browse button then runs
 * the whole path from the edit's text to the dialog settings and back to quoted text. TFolders
 * supplies real files on disk, since several results depend on whether a path exists. Only
 * toolkitDialogGetsTheSettings() opens a real Qt dialog.
 */
#include "ControlsTestSupport.h"
#include "Oxal_ApplLib.h"
#include "Oxal_BitBtn.h"
#include "Oxal_CtrlsUtils.h"
#include "Oxal_Edit.h"
#include "Oxal_FileDialogs.h"
#include "Oxal_FileDirEdit.h"
#include "Oxal_FileNameLib.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Answers the file dialog as the user would, remembering what it was shown.
struct TFileDialogAnswer
{
    TFileDialogAnswer()
    {
        // The runner is shared by the whole program, so the former one is kept and put back by the
        // destructor, even when a failed check leaves the test early. The lambda holds this
        // object's address, so the object must stay where it was created.
        previous = Oxal_SetFileDialogRunner([this](TOxalFileDialog &dialog, QWidget *) {
            // Copied before the answer is written in, so the list holds what the edit asked for
            // and not what was chosen.
            shown.append(dialog);
            // A cancelled dialog leaves the settings as they were passed in.
            if (!confirm)
                return false;
            dialog.FileName = choice;
            dialog.Files = {choice};
            return true;
        });
    }
    ~TFileDialogAnswer() { Oxal_SetFileDialogRunner(previous); }

    QString choice;
    bool confirm = true;
    QList<TOxalFileDialog> shown;
    TOxalFileDialogRunner previous;
};

struct TFolderDialogAnswer
{
    TFolderDialogAnswer()
    {
        // Same scheme as for files, but this one always confirms. The start folder is noted before
        // it is overwritten, because one reference carries both the start and the choice.
        previous = Oxal_SetFolderDialogRunner([this](QString &folder, TSelectDirOpts options, QWidget *) {
            startedAt.append(folder);
            lastOptions = options;
            folder = choice;
            return true;
        });
    }
    ~TFolderDialogAnswer() { Oxal_SetFolderDialogRunner(previous); }

    QString choice;
    QStringList startedAt;
    TSelectDirOpts lastOptions;
    TOxalFolderDialogRunner previous;
};

// A folder with a blank in its name holding "my file.txt", and a second folder.
struct TFolders
{
    TFolders()
    {
        QDir(dir.path()).mkpath(u"my docs"_s);
        QDir(dir.path()).mkpath(u"second"_s);
        QFile file(docs() + u"/my file.txt"_s);
        // Opening for writing is enough to create the empty file; it is closed when the QFile goes
        // out of scope.
        file.open(QIODevice::WriteOnly);
    }
    QString docs() const { return dir.path() + u"/my docs"_s; }
    QString second() const { return dir.path() + u"/second"_s; }
    QString file() const { return docs() + u"/my file.txt"_s; }

    // Deletes the folder and all it holds when the struct is destroyed, so it must live as long as
    // the test needs the paths.
    QTemporaryDir dir;
};

void clickBrowse(TOxalFileDirEdit &edit)
{
    QTest::mouseClick(edit.Button(), Qt::LeftButton);
}

} // namespace

class TestFileDirEdit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void splitCommandLine_data();
    void splitCommandLine();
    void validAndQuotedNames_data();
    void validAndQuotedNames();
    void typedTextGivesTheFileName();
    void invalidFileNameIsRefused();
    void chosenPathLandsQuoted();
    void dialogStartsAtTheTypedName_data();
    void dialogStartsAtTheTypedName();
    void handlersAroundTheDialog();
    void readOnlyEditOpensNoDialog();
    void newDialogAndKindChange();
    void multiSelectKeepsTheChosenFiles();
    void foldersAreAppended();
    void folderDialogStart_data();
    void folderDialogStart();
    void longPathNames_data();
    void longPathNames();
    void nextDelimItem();
    void toolkitDialogGetsTheSettings();
    void lookOfTheFolderEdit();
};

void TestFileDirEdit::initTestCase()
{
    pinGreekLocale();
}

void TestFileDirEdit::splitCommandLine_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("exeName");
    QTest::addColumn<QString>("params");
    // The program loses its quotes while the parameters keep theirs.
    QTest::newRow("quoted program and parameter")
        << u"\"/opt/my app/run\" -a \"b c\""_s << u"/opt/my app/run"_s << u"-a \"b c\""_s;
    // Leading blanks, tabs and empty quote pairs are skipped before the program name, and the
    // parameters are trimmed at both ends.
    QTest::newRow("blanks and empty quotes before")
        << u" \t\"\" \"\"  run   x  "_s << u"run"_s << u"x"_s;
    // Quotes only protect the blank and then drop out: a"b c"d is the single token ab cd.
    QTest::newRow("quotes inside a token") << u"a\"b c\"d e"_s << u"ab cd"_s << u"e"_s;
    // A quote that is never closed runs to the end of the line.
    QTest::newRow("quote left open") << u"\"/opt/a b"_s << u"/opt/a b"_s << QString();
    QTest::newRow("tab separates") << u"run\tx"_s << u"run"_s << u"x"_s;
    QTest::newRow("empty") << QString() << QString() << QString();
    QTest::newRow("only quotes") << u"\"\""_s << QString() << QString();
    QTest::newRow("long token kept whole") << QString(300, u'p') + u" q"_s << QString(300, u'p') << u"q"_s;
}

void TestFileDirEdit::splitCommandLine()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, exeName);
    QFETCH(QString, params);
    // Both outputs start with stale text, so a row expecting an empty result fails if the function
    // leaves them untouched.
    QString exe = u"stale"_s;
    QString rest = u"stale"_s;
    Oxal_SplitCommandLine(commandLine, exe, rest);
    QCOMPARE(exe, exeName);
    QCOMPARE(rest, params);
}

void TestFileDirEdit::validAndQuotedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << u"/tmp/a.txt"_s << true << u"/tmp/a.txt"_s;
    // Only a blank makes quotes necessary; the plain name above comes back as it is.
    QTest::newRow("blank") << u"/tmp/a b.txt"_s << true << u"\"/tmp/a b.txt\""_s;
    // A quote character makes the name invalid, and such a name is not quoted a second time.
    QTest::newRow("already quoted") << u"\"/tmp/a b\""_s << false << u"\"/tmp/a b\""_s;
    // An empty name stays empty instead of turning into a pair of quotes.
    QTest::newRow("empty") << QString() << false << QString();
    for (const QString &bad : {u"["_s, u"]"_s, u"|"_s, u"<"_s, u">"_s})
        QTest::newRow(qPrintable(bad)) << u"a"_s + bad + u"b"_s << false << u"a"_s + bad + u"b"_s;
}

void TestFileDirEdit::validAndQuotedNames()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QFETCH(QString, quoted);
    QCOMPARE(Oxal_ValidFileName(name), valid);
    QCOMPARE(Oxal_QuoteFileName(name), quoted);
}

void TestFileDirEdit::typedTextGivesTheFileName()
{
    const TFolders folders;
    QWidget window;
    auto *edit = new TOxalFilenameEdit(&window);
    QVERIFY(showAndActivate(window));
    focusWidget(edit->Edit());
    typeText(edit->Edit(), u"/nowhere/my report.doc"_s);
    // Unquoted text that names no existing file is cut at the first blank, so "/nowhere/my
    // report.doc" gives "/nowhere/my".
    QCOMPARE(edit->FileName(), u"/nowhere/my"_s);
    // Quotes carry the name past its blank, and the parameter behind them is dropped.
    edit->SetText(u"\"/nowhere/my report.doc\" /p"_s);
    QCOMPARE(edit->FileName(), u"/nowhere/my report.doc"_s);
    // Unquoted and with blanks, but this file exists, so the whole text counts as its name.
    edit->SetText(folders.file());
    QCOMPARE(edit->FileName(), folders.file());
    QCOMPARE(edit->LongName(), u"my file.txt"_s);
    QCOMPARE(edit->ShortName(), u"my file.txt"_s);
    QCOMPARE(edit->Edit()->maxLength(), 255);
}

void TestFileDirEdit::invalidFileNameIsRefused()
{
    TOxalFilenameEdit edit;
    edit.SetFileName(u"/tmp/a b.txt"_s);
    QCOMPARE(edit.Text(), u"\"/tmp/a b.txt\""_s);
    // A name with a forbidden character is refused and the former text stays.
    edit.SetFileName(u"/tmp/a[1].txt"_s);
    QCOMPARE(edit.Text(), u"\"/tmp/a b.txt\""_s);
    edit.SetFileName(u"/tmp/a|b c.txt"_s);
    QCOMPARE(edit.Text(), u"\"/tmp/a b.txt\""_s);
    // Empty is the exception: Oxal_ValidFileName() rejects it, yet here it clears the text.
    edit.SetFileName(QString());
    QCOMPARE(edit.Text(), QString());
}

void TestFileDirEdit::chosenPathLandsQuoted()
{
    const TFolders folders;
    TFileDialogAnswer answer;
    answer.choice = folders.file();
    TOxalFilenameEdit edit;
    edit.show();
    clickBrowse(edit);
    QCOMPARE(answer.shown.size(), 1);
    // The path contains blanks, so it is stored in quotes, while FileName() gives it back without
    // them.
    QCOMPARE(edit.Text(), u'"' + folders.file() + u'"');
    QCOMPARE(edit.FileName(), folders.file());
    // The chosen file's folder, with its trailing slash, becomes the start folder of the next
    // dialog.
    QCOMPARE(edit.Dialog().InitialDir, folders.docs() + u'/');
    // The next dialog opens on the chosen file, in its folder.
    clickBrowse(edit);
    QCOMPARE(answer.shown.last().FileName, folders.file());
    QCOMPARE(answer.shown.last().InitialDir, folders.docs() + u'/');
}

void TestFileDirEdit::dialogStartsAtTheTypedName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("initialDir");
    QTest::newRow("name in an existing folder") << u"/docs/new.txt"_s << u"/docs/new.txt"_s << u"/docs/"_s;
    // A path ending in a slash leaves no file name, only the folder to start in.
    QTest::newRow("folder only") << u"/docs/"_s << QString() << u"/docs/"_s;
    // The folder doesn't exist, so the name is passed on but the start folder keeps its preset
    // value.
    QTest::newRow("missing folder") << u"/docs/gone/new.txt"_s << u"/docs/gone/new.txt"_s << u"/start"_s;
    // The path doesn't exist and is cut at the blank to "/no", whose folder is the root.
    QTest::newRow("blank ends the name") << u"/no such/new.txt"_s << u"/no"_s << u"/"_s;
    // An invalid name changes neither setting, so both presets survive.
    QTest::newRow("invalid name") << u"/docs/a|b"_s << u"kept"_s << u"/start"_s;
}

void TestFileDirEdit::dialogStartsAtTheTypedName()
{
    QFETCH(QString, typed);
    QFETCH(QString, fileName);
    QFETCH(QString, initialDir);
    const TFolders folders;
    const QString base = folders.dir.path();
    // Puts the temporary folder in place of "/docs" in all three values; those without it, such as
    // "kept", stay as they are.
    for (QString *path : {&typed, &fileName, &initialDir})
        path->replace(u"/docs"_s, base);
    TFileDialogAnswer answer;
    // Cancelled, so that only the preparation before the dialog is seen and the typed text must
    // remain.
    answer.confirm = false;
    TOxalFilenameEdit edit;
    edit.Dialog().FileName = u"kept"_s;
    edit.Dialog().InitialDir = u"/start"_s;
    edit.SetText(typed);
    clickBrowse(edit);
    QCOMPARE(answer.shown.size(), 1);
    QCOMPARE(answer.shown.first().FileName, fileName);
    QCOMPARE(answer.shown.first().InitialDir, initialDir);
    QCOMPARE(edit.Text(), typed);
}

void TestFileDirEdit::handlersAroundTheDialog()
{
    TFileDialogAnswer answer;
    answer.confirm = false;
    TOxalFilenameEdit edit;
    edit.SetText(u"/tmp/old.txt"_s);
    // Clearing the flag in this handler stops the dialog from opening, which happens for
    // "/tmp/stop" only.
    edit.OnBeforeDialog = [](TOxalFileDirEdit *, QString &name, bool &action) { action = name != u"/tmp/stop"; };
    QString afterName;
    bool afterAction = true;
    // Runs after a cancelled dialog too, then with the old name and a false flag. By setting the
    // flag to true it makes the edit take its own name, which is quoted like any other.
    edit.OnAfterDialog = [&](TOxalFileDirEdit *, QString &name, bool &action) {
        afterName = name;
        afterAction = action;
        name = u"/tmp/by window.txt"_s;
        action = true;
    };
    clickBrowse(edit);
    QCOMPARE(afterName, u"/tmp/old.txt"_s);
    QVERIFY(!afterAction);
    QCOMPARE(edit.Text(), u"\"/tmp/by window.txt\""_s);
    edit.SetText(u"/tmp/stop"_s);
    clickBrowse(edit);
    // Still one dialog from the first click. The unchanged text shows that the after handler put
    // no name in either.
    QCOMPARE(answer.shown.size(), 1);
    QCOMPARE(edit.Text(), u"/tmp/stop"_s);
}

void TestFileDirEdit::readOnlyEditOpensNoDialog()
{
    // Both runners are replaced so that a dialog opened by mistake would be recorded instead of
    // blocking the test.
    TFileDialogAnswer files;
    TFolderDialogAnswer folders;
    TOxalFilenameEdit fileEdit;
    TOxalDirectoryEdit folderEdit;
    fileEdit.SetReadOnly(true);
    folderEdit.SetReadOnly(true);
    clickBrowse(fileEdit);
    clickBrowse(folderEdit);
    QVERIFY(files.shown.isEmpty());
    QVERIFY(folders.startedAt.isEmpty());
}

void TestFileDirEdit::newDialogAndKindChange()
{
    TFileDialogAnswer answer;
    answer.confirm = false;
    TOxalFilenameEdit edit;
    clickBrowse(edit);
    // A copy, as the second click adds to the list. It shows the settings of an edit that nobody
    // has configured.
    const TOxalFileDialog fresh = answer.shown.first();
    QCOMPARE(fresh.Kind, dkOpen);
    QCOMPARE(fresh.Title, u"Εμφάνιση"_s);
    QCOMPARE(fresh.Filter, u"All files (*.*)|*.*"_s);
    QCOMPARE(fresh.FilterIndex, 1);
    QCOMPARE(fresh.Options, TOpenOptions(ofHideReadOnly));
    edit.Dialog().Filter = u"Κείμενα|*.txt;*.rtf"_s;
    edit.Dialog().FilterIndex = 2;
    edit.Dialog().DefaultExt = u"rtf"_s;
    edit.Dialog().HistoryList = {u"/a"_s};
    // Changing the kind from open to save must carry over filter, index, extension and history;
    // the title stays the same as well.
    edit.SetDialogKind(dkSave);
    clickBrowse(edit);
    const TOxalFileDialog saved = answer.shown.last();
    QCOMPARE(saved.Kind, dkSave);
    QCOMPARE(saved.Filter, u"Κείμενα|*.txt;*.rtf"_s);
    QCOMPARE(saved.FilterIndex, 2);
    QCOMPARE(saved.DefaultExt, u"rtf"_s);
    QCOMPARE(saved.HistoryList, QStringList{u"/a"_s});
    QCOMPARE(saved.Title, u"Εμφάνιση"_s);
}

void TestFileDirEdit::multiSelectKeepsTheChosenFiles()
{
    TFileDialogAnswer answer;
    answer.choice = u"/tmp/a.txt"_s;
    TOxalFilenameEdit edit;
    edit.SetDialogOptions(ofHideReadOnly | ofAllowMultiSelect);
    clickBrowse(edit);
    QCOMPARE(edit.DialogFiles(), QStringList{u"/tmp/a.txt"_s});
    // The list of chosen files survives a change of options as long as multiple selection stays
    // on; dropping that option empties it.
    edit.SetDialogOptions(ofHideReadOnly | ofAllowMultiSelect | ofFileMustExist);
    QCOMPARE(edit.DialogFiles().size(), 1);
    edit.SetDialogOptions(ofHideReadOnly);
    QVERIFY(edit.DialogFiles().isEmpty());
    clickBrowse(edit);
    edit.SetFileName(u"/tmp/b.txt"_s);
    QVERIFY(edit.DialogFiles().isEmpty());
}

void TestFileDirEdit::foldersAreAppended()
{
    const TFolders folders;
    TFolderDialogAnswer answer;
    answer.choice = folders.second();
    TOxalDirectoryEdit edit;
    edit.SetMultipleDirs(true);
    edit.SetText(folders.docs());
    clickBrowse(edit);
    QCOMPARE(answer.startedAt, QStringList{folders.docs()});
    // With multiple folders on, the choice is appended after a semicolon; with it off, as further
    // down, the choice replaces the whole text.
    QCOMPARE(edit.Text(), folders.docs() + u';' + folders.second());
    QCOMPARE(edit.LongName(), folders.docs() + u';' + folders.second());
    // The chosen folder exists, so it also becomes the new initial folder.
    QCOMPARE(edit.InitialDir(), folders.second());
    edit.SetMultipleDirs(false);
    clickBrowse(edit);
    QCOMPARE(edit.Text(), folders.second());
}

void TestFileDirEdit::folderDialogStart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("initialDir");
    QTest::addColumn<QString>("start");
    QTest::newRow("existing folder") << u"/base"_s << QString() << u"/base"_s;
    // A missing typed folder leads to the root, not to the initial folder, although that one
    // exists. The initial folder counts only when the text is empty.
    QTest::newRow("missing folder") << u"/base/missing"_s << u"/base"_s << u"/"_s;
    QTest::newRow("empty, initial folder") << QString() << u"/base"_s << u"/base"_s;
    QTest::newRow("empty, missing initial folder") << QString() << u"/base/missing"_s << u"/"_s;
    QTest::newRow("empty, no initial folder") << QString() << QString() << u"/"_s;
}

void TestFileDirEdit::folderDialogStart()
{
    QFETCH(QString, text);
    QFETCH(QString, initialDir);
    QFETCH(QString, start);
    const TFolders folders;
    const QString base = folders.dir.path();
    TFolderDialogAnswer answer;
    // A folder that doesn't exist. The text takes it all the same, but the initial folder keeps
    // its value.
    answer.choice = u"/chosen/none"_s;
    TOxalDirectoryEdit edit;
    edit.SetDialogOptions(sdAllowCreate | sdPrompt);
    // replace() works in place, so each value is copied first; initialDir is needed again in its
    // first form below.
    edit.SetText(QString(text).replace(u"/base"_s, base));
    edit.SetInitialDir(QString(initialDir).replace(u"/base"_s, base));
    clickBrowse(edit);
    QCOMPARE(answer.startedAt, QStringList{QString(start).replace(u"/base"_s, base)});
    QCOMPARE(answer.lastOptions, TSelectDirOpts(sdAllowCreate | sdPrompt));
    QCOMPARE(edit.Text(), u"/chosen/none"_s);
    QCOMPARE(edit.InitialDir(), QString(initialDir).replace(u"/base"_s, base));
    // For this kind the folder options are not passed on, so the runner sees an empty set.
    edit.SetDialogKind(dkWin32);
    clickBrowse(edit);
    QCOMPARE(answer.lastOptions, TSelectDirOpts());
}

void TestFileDirEdit::longPathNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("existing file") << u"/base/my docs/my file.txt"_s << u"/base/my docs/my file.txt"_s;
    // A part that isn't found drops out but the slash before it stays, which leaves the folder
    // with a slash at its end.
    QTest::newRow("missing file") << u"/base/my docs/gone.txt"_s << u"/base/my docs/"_s;
    // Here both the folder and the file drop out, leaving their two slashes side by side.
    QTest::newRow("missing folder") << u"/base/gone/my file.txt"_s << u"/base//"_s;
    QTest::newRow("root") << u"/"_s << u"/"_s;
}

void TestFileDirEdit::longPathNames()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    const TFolders folders;
    const QString base = folders.dir.path();
    path.replace(u"/base"_s, base);
    expected.replace(u"/base"_s, base);
    QCOMPARE(Oxal_LongPathName(path), expected);
    // For these paths the short form is expected to equal the long one.
    QCOMPARE(Oxal_ShortPathName(path), expected);
}

void TestFileDirEdit::nextDelimItem()
{
    const QString text = u"a;bc,,d;"_s;
    int pos = 0;
    QStringList items;
    // The test is <= and not <, so that the empty item after the final semicolon is still read. In
    // this text of 8 characters the position goes 2, 5, 6, 8 and last 9, one past the length,
    // which marks the end.
    while (pos <= text.size())
        items.append(Oxal_NextDelimItem(text, pos, u";,"_s));
    QCOMPARE(items, (QStringList{u"a"_s, u"bc"_s, QString(), u"d"_s, QString()}));
    QCOMPARE(pos, int(text.size()) + 1);
}

void TestFileDirEdit::toolkitDialogGetsTheSettings()
{
    const TFolders folders;
    TOxalFileDialog settings;
    settings.Filter = u"Κείμενα (*.txt)|*.txt;*.rtf|All files (*.*)|*.*"_s;
    settings.FilterIndex = 2;
    settings.InitialDir = folders.docs();
    QStringList shownFilters;
    QString shownTitle;
    // Set before the call below, which blocks in the dialog's own event loop; the timer fires
    // inside that loop and plays the user.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        shownFilters = dialog->nameFilters();
        shownTitle = dialog->windowTitle();
        dialog->selectFile(folders.file());
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual and still reaches the file dialog's version.
        static_cast<QDialog *>(dialog)->accept();
    });
    QVERIFY(Oxal_RunFileDialog(settings, nullptr));
    // The patterns behind the bar replace those in the label, with blanks for semicolons, and *.*
    // turns into a plain *.
    QCOMPARE(shownFilters, (QStringList{u"Κείμενα (*.txt *.rtf)"_s, u"All files (*)"_s}));
    QCOMPARE(shownTitle, u"Εμφάνιση"_s);
    QCOMPARE(settings.FileName, folders.file());
    QCOMPARE(settings.Files, QStringList{folders.file()});
    // The index counts from 1, so 2 is the "All files" entry, and it comes back unchanged.
    QCOMPARE(settings.FilterIndex, 2);
}

void TestFileDirEdit::lookOfTheFolderEdit()
{
    // Init_CtrlsLook() is to take the colours from this global object, so it must be in place
    // before that call.
    Appl_Info = new TOxal_ApplInfo;
    Appl_Info->NormEdColor = 0x00E0F0F0;
    Appl_Info->SelEdColor = 0x0070E0E0;
    QWidget window;
    auto *folder = new TOxalDirectoryEdit(&window);
    auto *own = new TOxalDirectoryEdit(&window);
    // This edit has a tag and a caption of its own: it should take the common colour but keep its
    // caption.
    own->setProperty("Tag", 1);
    own->SetBtnCaption(u"..."_s);
    // Saved before the look is applied, to prove that the picture on the folder button really
    // changes.
    const QImage before = folder->Button()->Glyph().toImage();
    Init_CtrlsLook({&window});
    // Read before the object is deleted. The global is cleared ahead of the checks because a
    // failed QCOMPARE returns at once and would leave it set.
    const TColor colour = Appl_Info->NormEdColor;
    delete Appl_Info;
    Appl_Info = nullptr;
    QCOMPARE(folder->Color(), colour);
    QCOMPARE(own->Color(), colour);
    QCOMPARE(own->BtnCaption(), u"..."_s);
    QCOMPARE(folder->BtnCaption(), QString());
    QVERIFY(folder->Button()->Glyph().toImage() != before);
    // One known pixel ties the result to a definite picture; the comparison above would accept any
    // other one.
    QCOMPARE(folder->Button()->Glyph().toImage().pixelColor(1, 4), QColor(0x85, 0x36, 0x36));
}

QTEST_MAIN(TestFileDirEdit)
#include "tst_FileDirEdit.moc"
