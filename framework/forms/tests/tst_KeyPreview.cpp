#include "FormsTestEnv.h"

#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A search window in small: Enter in the field searches and hands the focus
// to the hits; the window counts the Enters its key preview sees.
class TSearchingForm : public TOxalFormF
{
public:
    explicit TSearchingForm(QWidget *parent = nullptr)
        : TOxalFormF(parent)
        , Field(new QLineEdit(this))
        , Hits(new QTableWidget(2, 1, this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(Field);
        layout->addWidget(Hits);
        Hits->setItem(0, 0, new QTableWidgetItem(u"Παπαδόπουλος"_s));
        Hits->setItem(1, 0, new QTableWidgetItem(u"Παπαδάκης"_s));
        connect(Field, &QLineEdit::returnPressed, this, [this] {
            ++Searches;
            Hits->setFocus();
        });
        resize(400, 300);
    }

    bool FormKeyDown(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return)
            EntersSeen.append(QApplication::focusWidget() == Hits ? u"hits"_s : u"field"_s);
        return TOxalFormF::FormKeyDown(event);
    }

    QLineEdit *Field;
    QTableWidget *Hits;
    int Searches = 0;
    QStringList EntersSeen;
};

TSearchingForm *openActive()
{
    auto *form = TOxalFormF::CreateMDI<TSearchingForm>(300, 1, true, false);
    QApplication::setActiveWindow(form->window());
    form->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(form->window(), 60000))
        return nullptr;
    return form;
}

} // namespace

class tst_KeyPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The field ignores Enter after searching, so the press travels on to
    // the window with the focus already on the hits.
    void enterIsSeenOnceWhereItWasPressed()
    {
        TFormsTestEnv env;
        TSearchingForm *form = openActive();
        QVERIFY(form);
        form->Field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), form->Field);
        QTest::keyClick(form->Field, Qt::Key_Return);
        QCOMPARE(form->Searches, 1);
        QCOMPARE(form->EntersSeen, QStringList{u"field"_s});
        QTest::keyClick(form->Hits, Qt::Key_Return);
        QCOMPARE(form->EntersSeen, (QStringList{u"field"_s, u"hits"_s}));
    }
};

QTEST_MAIN(tst_KeyPreview)
#include "tst_KeyPreview.moc"
