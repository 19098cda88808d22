/*
 * Tests the wording that grids and navigators show in Greek (language 1) and in English (language
 * 2). CxLocals_Init_Language fills a shared table of texts, and Oxal_GridText, the views and the
 * navigator read from it. Some tests compare the texts themselves, others what is drawn or
 * composed from them. The table outlives a single test, so each one selects its language before it
 * looks. Any number other than 1 or 2 must leave the table as it was.
 */
#include "CxLocals.h"

#include "Oxal_GridColumn.h"
#include "Oxal_GridNavigator.h"
#include "Oxal_GridTexts.h"
#include "Oxal_GridUnboundTableView.h"

#include <QImage>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// An empty view as the user sees it.
QImage emptyGridPicture()
{
    TOxalGridUnboundTableView view;
    view.createColumn(u"Name"_s)->caption = u"Name"_s;
    view.columnsChanged();
    // The fixed size matters because the pictures are later compared as whole images.
    view.resize(400, 200);
    view.show();
    // If the window does not appear within a minute the result is a null image, which the caller
    // can tell from a real picture.
    if (!QTest::qWaitForWindowExposed(&view, 60000))
        return {};
    // Only the area below the header is taken, where the text of an empty view is drawn.
    return view.table()->viewport()->grab().toImage();
}

} // namespace

class tst_CxLocals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texts_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<int>("text");
        QTest::addColumn<QString>("wording");
        using T = TOxalGridText;
        QTest::newRow("empty view") << 1 << int(T::NoDataToDisplay) << u"Δεν υπάρχουν Δεδομένα"_s;
        QTest::newRow("delete question") << 1 << int(T::DeleteRecordQuestion) << u"Διαγραφή Τρέχουσας Εγγραφής;"_s;
        QTest::newRow("navigator delete") << 1 << int(T::NavigatorDeleteQuestion) << u"Διαγραφή της Τρέχουσας Εγγραφής;"_s;
        QTest::newRow("panel and") << 1 << int(T::FilterAnd) << u"ΚΑΙ"_s;
        // These letters look like those of the row above but are Latin. Typing them again on a
        // Greek keyboard would break the match.
        QTest::newRow("builder and in Latin letters") << 1 << int(T::FilterBuilderAnd) << u"KAI"_s;
        QTest::newRow("in") << 1 << int(T::FilterIn) << u"Μεταξύ (διακριτών τιμών)"_s;
        QTest::newRow("not in") << 1 << int(T::FilterNotIn) << u"Όχι Μεταξύ (διακριτών τιμών)"_s;
        // The bracket is left open in both languages, and the test expects exactly that.
        QTest::newRow("all, unclosed") << 1 << int(T::FilterAll) << u"(Όλα"_s;
        QTest::newRow("first with a Latin A") << 1 << int(T::NavigatorFirst) << u"στην Aρχή"_s;
        QTest::newRow("last") << 1 << int(T::NavigatorLast) << u"στο Τέλος"_s;
        // The words in square brackets are places for numbers that the navigator fills in, so they
        // stay in English in the Greek text too.
        QTest::newRow("counter") << 1 << int(T::NavigatorRecordCounter) << u"[RecordIndex] α/ [RecordCount]"_s;
        QTest::newRow("first handler") << 1 << int(T::SchedulerFirstResource) << u"Πρώτος Χειριστής"_s;
        QTest::newRow("more handlers") << 1 << int(T::SchedulerShowMoreResources)
                                       << u"Ταυτόχρονη Εμφάνιση Περισσοτέρων Χειριστών"_s;
        QTest::newRow("columns hint, second wording")
            << 1 << int(T::ColumnsCustomizeHint) << u"Κάντε κλικ εδώ για να κρύψετε, εμφανίσετε ή μετακινήσετε στήλες"_s;
        QTest::newRow("Greek OK") << 1 << int(T::FilterBuilderOk) << u"ΟΚ"_s;
        QTest::newRow("English empty view") << 2 << int(T::NoDataToDisplay) << u"<No data to display>"_s;
        QTest::newRow("English all, unclosed") << 2 << int(T::FilterAll) << u"(All"_s;
        QTest::newRow("English next event") << 2 << int(T::SchedulerNextAppointment) << u"Next Event"_s;
        QTest::newRow("English prior event") << 2 << int(T::SchedulerPreviousAppointment) << u"Previous Event"_s;
        // The English set has the same two Greek letters as the Greek one, so Latin letters here
        // would fail.
        QTest::newRow("English keeps the Greek OK") << 2 << int(T::FilterBuilderOk) << u"ΟΚ"_s;
        QTest::newRow("English counter") << 2 << int(T::NavigatorRecordCounter) << u"[RecordIndex] of [RecordCount]"_s;
        QTest::newRow("English builder and") << 2 << int(T::FilterBuilderAnd) << u"AND"_s;
    }
    void texts()
    {
        QFETCH(int, lang);
        QFETCH(int, text);
        QFETCH(QString, wording);
        // Setting the language for each row makes the rows independent of their order.
        CxLocals_Init_Language(lang);
        QCOMPARE(Oxal_GridText(TOxalGridText(text)), wording);
    }

    void everyTextIsSetInBothLanguages()
    {
        for (int lang : {1, 2}) {
            // All texts are blanked before the language is set. Otherwise a text that English does
            // not set would still hold the Greek one and the gap would pass unnoticed.
            for (int text = 0; text < int(TOxalGridText::Count); ++text)
                Oxal_SetGridText(TOxalGridText(text), QString());
            CxLocals_Init_Language(lang);
            // The loop runs over the numeric values up to Count, so a newly added text is checked
            // without any change here. On failure its number is printed.
            for (int text = 0; text < int(TOxalGridText::Count); ++text)
                QVERIFY2(!Oxal_GridText(TOxalGridText(text)).isEmpty(), qPrintable(QString::number(text)));
        }
    }

    void anEmptyGridShowsTheLanguagesText()
    {
        CxLocals_Init_Language(1);
        const QImage greek = emptyGridPicture();
        CxLocals_Init_Language(2);
        const QImage english = emptyGridPicture();
        QVERIFY(!greek.isNull());
        QVERIFY(greek != english);
        // Language 3 is unknown, so the English text must stay, both in the table and in the
        // picture drawn anew.
        CxLocals_Init_Language(3);
        QCOMPARE(Oxal_GridText(TOxalGridText::NoDataToDisplay), u"<No data to display>"_s);
        QCOMPARE(emptyGridPicture(), english);
        CxLocals_Init_Language(1);
        // Switching back must give the first Greek picture again, so nothing of the English
        // setting may remain.
        QCOMPARE(emptyGridPicture(), greek);
    }

    void theNavigatorCountsInGreek()
    {
        CxLocals_Init_Language(1);
        TOxalGridNavigator navigator;
        navigator.setRecordInfo(2, 5);
        // The index 2 and the count 5 replace the bracketed names of the counter text.
        QCOMPARE(navigator.infoText(), u"2 α/ 5"_s);
        const QString first = navigator.buttonHint(TOxalGridNavigator::First);
        QCOMPARE(first, u"στην Aρχή"_s);
        // Position 5 is the first letter after "στην ". Comparing its code shows a difference that
        // the eye cannot see.
        QCOMPARE(first.at(5).unicode(), char16_t(0x41)); // the Latin capital, as the wording has it
        QCOMPARE(Oxal_GridText(TOxalGridText::FilterBuilderOk).at(0).unicode(), char16_t(0x39F)); // Greek Omicron
    }

    void anyOtherLanguageChangesNothing()
    {
        CxLocals_Init_Language(1);
        // One number below and one above the known languages are tried, and the Greek text set
        // before must survive both.
        CxLocals_Init_Language(0);
        CxLocals_Init_Language(3);
        QCOMPARE(Oxal_GridText(TOxalGridText::NoDataToDisplay), u"Δεν υπάρχουν Δεδομένα"_s);
    }
};

QTEST_MAIN(tst_CxLocals)
#include "tst_CxLocals.moc"
