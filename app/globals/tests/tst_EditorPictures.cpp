// The pictures of the shared picture-list editors on a workstation without
// the icon theme: every value with a meaning to flag shows a picture of its
// own, taken from the program's own copy; a value with none shows nothing.

#include <Oxal_GridEditItem.h>
#include <Oxal_GridEditRepository.h>
#include <Oxal_MainFormRepositories.h>
#include <Vell_EditorPictures.h>

#include <QIcon>
#include <QImage>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestEditorPictures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyMeaningfulValueShowsItsOwnPicture_data();
    void everyMeaningfulValueShowsItsOwnPicture();

private:
    QString m_theme;
    TOxalGridEditRepository m_repository;
};

void TestEditorPictures::initTestCase()
{
    m_theme = QIcon::themeName();
    QIcon::setThemeName(u"tavrion-test-no-such-theme"_s);
    Oxal_FillBaseEditStyle(m_repository);
    Vell_FillEditorPictures(m_repository);
}

void TestEditorPictures::cleanupTestCase()
{
    QIcon::setThemeName(m_theme);
}

void TestEditorPictures::everyMeaningfulValueShowsItsOwnPicture_data()
{
    QTest::addColumn<QString>("editor");
    // The values that flag nothing: no status, not set, a plain record, as it was.
    QTest::addColumn<QStringList>("neutral");
    const QHash<QString, QStringList> neutral = {
        {u"EnStatusEd"_s, {u"*"_s}},      {u"SexEd"_s, {u"0"_s}},      {u"DocDirectionEd"_s, {u"0"_s}},
        {u"CachedRecStatusEd"_s, {u"2"_s}}, {u"CollSameEd"_s, {u"0"_s}}, {u"LgDocEd"_s, {u"0"_s}},
    };
    // Every editor whose cells show a picture alone, whatever the framework
    // adds later, and the one whose indicator column is as narrow as a picture.
    for (const TOxalGridEditItem *item : m_repository.items())
        if (item->showsPicturesOnly() || item->name() == u"LgDocEd")
            QTest::newRow(qPrintable(item->name())) << item->name() << neutral.value(item->name());
}

void TestEditorPictures::everyMeaningfulValueShowsItsOwnPicture()
{
    QFETCH(QString, editor);
    QFETCH(QStringList, neutral);
    const TOxalGridEditItem *item = m_repository.item(editor);
    QVERIFY(item);
    QList<QImage> shown;
    for (const TOxalGridEditItem::ImageComboEntry &entry : item->entries()) {
        const QIcon picture = item->image(entry.imageIndex);
        if (neutral.contains(entry.value.toString())) {
            QVERIFY2(picture.isNull(), qPrintable(entry.description));
            continue;
        }
        QVERIFY2(!picture.isNull(), qPrintable(entry.description));
        const QImage image = picture.pixmap(16).toImage();
        QVERIFY2(!shown.contains(image), qPrintable(entry.description + u" looks like another value"_s));
        shown << image;
    }
}

QTEST_MAIN(TestEditorPictures)
#include "tst_EditorPictures.moc"
