/*
 * Checks how a path label shortens a long path to its width while keeping the full path as its
 * caption. Widths are measured with the label's own font instead of fixed pixel numbers, so the
 * cases do not depend on which font is in use.
 */
#include "ControlsTestSupport.h"
#include "OxalPathlab.h"

using namespace Qt::StringLiterals;

namespace {

int pathlabWidthOf(const QWidget &label, const QString &text)
{
    return label.fontMetrics().horizontalAdvance(text);
}

} // namespace

class TestOxalPathlab : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shortened_data();
    void shortened();
    void captionKeepsTheFullPath();
    void heightOfTheFormsText();
};

void TestOxalPathlab::shortened_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("widthOf"); // the label is as wide as this text
    QTest::addColumn<QString>("shown");
    const QString path = uR"(C:\A\B\C\file.txt)"_s;
    QTest::newRow("fits") << path << path << path;
    // Folders go from the left, after the drive: A and B are dropped and C stays. The label is
    // exactly as wide as the expected text, so an exact fit counts as fitting.
    QTest::newRow("two folders dropped") << path << uR"(C:\...\C\file.txt)"_s << uR"(C:\...\C\file.txt)"_s;
    QTest::newRow("one folder dropped") << uR"(C:\Αρχεία\B\C\file.txt)"_s << uR"(C:\...\B\C\file.txt)"_s
                                        << uR"(C:\...\B\C\file.txt)"_s;
    QTest::newRow("too narrow for the file name") << path << u"C:"_s << uR"(C:\...\file.txt\...)"_s;
    QTest::newRow("no folders at all") << u"C:file.txt"_s << u"C:"_s << u"C:file.txt"_s;
}

void TestOxalPathlab::shortened()
{
    QFETCH(QString, path);
    QFETCH(QString, widthOf);
    QFETCH(QString, shown);
    TOxalPathLabel label;
    // The width must be set before the caption, since a later resize does not shorten the text
    // again.
    label.resize(pathlabWidthOf(label, widthOf), 20);
    label.SetCaption(path);
    QCOMPARE(label.text(), shown);
}

void TestOxalPathlab::captionKeepsTheFullPath()
{
    const QString path = uR"(Αγωγές\Τακτική Διαδικασία\Πρωτοδικείο\Αγωγή αποζημίωσης)"_s;
    TOxalPathLabel label;
    label.resize(pathlabWidthOf(label, path) / 2, 20);
    label.SetCaption(path);
    QCOMPARE(label.Caption(), path);
    QVERIFY(label.text() != path);
    // Without a drive, the first two characters of the path stand where "C:" would.
    QVERIFY(label.text().startsWith(uR"(Αγ\...)"_s));
    QCOMPARE(label.text(), TOxalPathLabel::ShortenedPath(path, label.fontMetrics(), label.width()));
    const QString shown = label.text();
    label.resize(pathlabWidthOf(label, path) * 2, 20);
    QCOMPARE(label.text(), shown);
}

void TestOxalPathlab::heightOfTheFormsText()
{
    QWidget form;
    form.setFont(QFont(u"DejaVu Sans"_s, 14));
    auto *label = new TOxalPathLabel(&form);
    // The height comes from the parent's 14 point font, before any caption is set or the form is
    // shown.
    QCOMPARE(label->height(), QFontMetrics(form.font()).height());
}

QTEST_MAIN(TestOxalPathlab)
#include "tst_OxalPathlab.moc"
