/*
 * Feeds small scripts to Oxal_ScriptOutline and compares the declaration tree and the fold ranges
 * it returns with expected lists. Qt Test runs declarations() and folds() once per row added by
 * the slot of the same name ending in _data. The tree is flattened to text by outlineLines, so one
 * list comparison covers kind, name, line, nesting and order. The last test generates a long
 * source and watches the progress callback as well.
 */
#include "Oxal_ScriptOutline.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// The tree and the folds an editor shows of a script.
class TestScriptOutline : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void declarations_data();
    void declarations();
    void folds_data();
    void folds();
    void longTextReportsProgress();
};

using OutlineFolds = QList<QPair<int, int>>;

namespace {

QString outlineKindWord(TOxalScriptOutlineItem::Kind kind)
{
    switch (kind) {
    case TOxalScriptOutlineItem::Kind::Procedure: return u"procedure"_s;
    case TOxalScriptOutlineItem::Kind::Function: return u"function"_s;
    case TOxalScriptOutlineItem::Kind::Variable: return u"var"_s;
    case TOxalScriptOutlineItem::Kind::Constant: return u"const"_s;
    case TOxalScriptOutlineItem::Kind::Type: return u"type"_s;
    case TOxalScriptOutlineItem::Kind::MainBlock: return u"main"_s;
    }
    // Only a kind without a case gets here; its line then starts with an odd number of blanks and
    // matches no expected row.
    return {};
}

// "procedure Run@3" with two blanks more per level.
void outlineLines(const std::vector<TOxalScriptOutlineItem> &items, int depth, QStringList &lines)
{
    for (const TOxalScriptOutlineItem &item : items) {
        lines << QString(depth * 2, u' ') + outlineKindWord(item.kind) + u' ' + item.name + u'@'
                     + QString::number(item.line);
        outlineLines(item.children, depth + 1, lines);
    }
}

} // namespace

void TestScriptOutline::declarations_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("expected");
    // Lines count from 1. A and B share one declaration yet make two items, while the parameters
    // and the record's field X make none.
    QTest::newRow("globals, routines and main") << u"var A, B: Integer;\n"
                                                   "const Max = 10;\n"
                                                   "type TRow = record X: Integer; end;\n"
                                                   "procedure Run(N: Integer);\n"
                                                   "var I: Integer;\n"
                                                   "begin\n"
                                                   "  I := N;\n"
                                                   "end;\n"
                                                   "function Twice(X: Integer): Integer;\n"
                                                   "begin Result := X * 2; end;\n"
                                                   "begin\n"
                                                   "  Run(Twice(Max));\n"
                                                   "end."_s
                                                << QStringList{u"var A@1"_s,           u"var B@1"_s,
                                                               u"const Max@2"_s,       u"type TRow@3"_s,
                                                               u"procedure Run@4"_s,   u"  var I@5"_s,
                                                               u"function Twice@9"_s, u"main begin@11"_s};
    QTest::newRow("nested routine, forward, case and try in the body")
        << u"procedure Later; forward;\n"
           "procedure Outer;\n"
           "  function Inner: Boolean;\n"
           "  begin Result := True; end;\n"
           "begin\n"
           "  case 1 of 1: begin end; end;\n"
           "  try Later; finally end;\n"
           "end;\n"
           "procedure Later; begin end;\n"_s
        << QStringList{u"procedure Outer@2"_s, u"  function Inner@3"_s, u"procedure Later@9"_s};
    QTest::newRow("words in comments and strings are not declarations")
        << u"{ procedure Hidden; }\n"
           "// function AlsoHidden: Integer;\n"
           "var S: string = 'procedure Fake;';\n"
           "begin end."_s
        << QStringList{u"var S@3"_s, u"main begin@4"_s};
    QTest::newRow("a text broken halfway keeps what precedes the fault")
        << u"var Kept: Integer;\n"
           "procedure First; begin end;\n"
           "procedure Second; begin X := 'unterminated\n"_s
        << QStringList{u"var Kept@1"_s, u"procedure First@2"_s, u"procedure Second@3"_s};
    QTest::newRow("a class method's name keeps its class") << u"procedure TForm1.Click(Sender: TObject);\nbegin end;\n"_s
                                                           << QStringList{u"procedure TForm1.Click@1"_s};
}

void TestScriptOutline::declarations()
{
    QFETCH(QString, source);
    QFETCH(QStringList, expected);
    QStringList lines;
    outlineLines(Oxal_ScriptOutline(source).items, 0, lines);
    QCOMPARE(lines, expected);
}

void TestScriptOutline::folds_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<OutlineFolds>("expected");
    QTest::newRow("routine, its blocks and the main block")
        << u"procedure Run;\n"          // 1
           "begin\n"                    // 2
           "  if True then\n"           // 3
           "  begin\n"                  // 4
           "    X;\n"                   // 5
           "  end;\n"                   // 6
           "  try\n"                    // 7
           "    Y;\n"                   // 8
           "  except\n"                 // 9
           "  end;\n"                   // 10
           "end;\n"                     // 11
           "begin\n"                    // 12
           "  Run;\n"                   // 13
           "end."_s                     // 14
        << OutlineFolds{{1, 11}, {2, 11}, {4, 6}, {7, 10}, {12, 14}};
    QTest::newRow("a record with a variant part and a case statement")
        << u"type TShape = record\n"    // 1
           "  case Kind: Integer of\n"  // 2
           "    0: (R: Double);\n"      // 3
           "end;\n"                     // 4
           "begin\n"                    // 5
           "  case 1 of\n"              // 6
           "    1: X;\n"                // 7
           "  end;\n"                   // 8
           "end."_s                     // 9
        << OutlineFolds{{1, 4}, {5, 9}, {6, 8}};
    QTest::newRow("comments over lines; one line blocks do not fold")
        << u"{ first\n"                 // 1
           "  second }\n"               // 2
           "(* third\n"                 // 3
           "*)\n"                       // 4
           "begin X; end."_s            // 5
        << OutlineFolds{{1, 2}, {3, 4}};
}

void TestScriptOutline::folds()
{
    QFETCH(QString, source);
    // The alias matters here: QFETCH is a macro, and the comma in QList<QPair<int, int>> would
    // split its argument.
    QFETCH(OutlineFolds, expected);
    OutlineFolds folds;
    // The range is a data member of a temporary, which keeps the whole outline alive until the
    // loop ends. A member function returning a reference would not do that.
    for (const auto &[first, last] : Oxal_ScriptOutline(source).folds)
        folds.append({first, last});
    QCOMPARE(folds, expected);
}

void TestScriptOutline::longTextReportsProgress()
{
    QString source;
    for (int i = 0; i < 3000; ++i)
        source += u"procedure P%1; begin X := %1; end;\n"_s.arg(i);
    QList<int> reported;
    // The division rounds down, so the final 100 checked below needs a last call in which done has
    // reached total.
    const TOxalScriptOutline outline = Oxal_ScriptOutline(source, [&](int done, int total) {
        reported << done * 100 / total;
    });
    QCOMPARE(int(outline.items.size()), 3000);
    // Must stay ahead of last(), which is not allowed on an empty list; a failed QVERIFY leaves
    // the test at once.
    QVERIFY(reported.size() > 5);
    QVERIFY(std::is_sorted(reported.begin(), reported.end()));
    QCOMPARE(reported.last(), 100);
}

// The moc file is included below because a Q_OBJECT class defined in a .cpp file needs its
// generated code in the same translation unit.
QTEST_MAIN(TestScriptOutline)
#include "tst_ScriptOutline.moc"
