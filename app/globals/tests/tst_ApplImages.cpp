// The pictures of the shared image lists on a workstation without the icon
// theme: every picture that the windows address comes from the program's own
// copy, at the list's size.

#include <Oxal_ApplImages.h>
#include <Oxal_ImageList.h>
#include <Vell_ApplImages.h>

#include <QIcon>
#include <QtTest>

using namespace Qt::StringLiterals;

// Each data row fills a new image list and asks for one picture. The theme is switched off for the
// whole run and put back at the end.
class TestApplImages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void withoutTheThemeEveryPictureShows_data();
    void withoutTheThemeEveryPictureShows();

private:
    QString m_theme;
};

void TestApplImages::initTestCase()
{
    // The name is kept because setThemeName changes it for the whole process.
    m_theme = QIcon::themeName();
    QIcon::setThemeName(u"tavrion-test-no-such-theme"_s);
}

void TestApplImages::cleanupTestCase()
{
    QIcon::setThemeName(m_theme);
}

// The small and the large list number their pictures separately, so the flag says which list an
// index belongs to, and the row name repeats it to keep the names distinct.
void TestApplImages::withoutTheThemeEveryPictureShows_data()
{
    QTest::addColumn<bool>("big");
    QTest::addColumn<int>("index");
    using namespace OxalImages;
    for (int index : {Calendar, ClearDate, Add, Remove, RemoveAll, Cancel, User, Kind, Ok, MultiSelect, Lock, Search,
                      Refresh, Apply, Exit, MailSend, Label, Colour, Picture, FileLink, EditButton, WindowEntry,
                      NoticeSmall, Close})
        QTest::addRow("small %d", index) << false << index;
    for (int index : {BigOk, BigCancel, BigReminder, BigInformation, BigApply, BigExit, BigUser, BigKind})
        QTest::addRow("large %d", index) << true << index;
}

void TestApplImages::withoutTheThemeEveryPictureShows()
{
    QFETCH(bool, big);
    QFETCH(int, index);
    // The list's size is fixed here, 32 for the large pictures and 16 for the small, before the
    // fill routine runs.
    TOxalImageList images(big ? 32 : 16, big ? 32 : 16);
    if (big)
        VellImages::FillBigImages(images);
    else
        VellImages::FillMainImages(images);
    const QPixmap picture = images.Image(index);
    QVERIFY(!picture.isNull());
    // A picture that exists but was drawn at another scale would pass the null check and is caught
    // here.
    QCOMPARE(picture.size(), images.ImageSize());
}

QTEST_MAIN(TestApplImages)
#include "tst_ApplImages.moc"
