#pragma once

#include <Oxal_WindLib.h>
#include <Vell_FormF.h>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QGridLayout;
class QPushButton;
class QTabWidget;
class TOxalBitBtn;
class TOxalDateFromTo;
class TOxalEdit;
class TOxalHTMLCheckBox;
class TOxalNumEdit;
class TOxalStrHolder;

// What tells the property search from the real-estate search.
struct TVell_PropSearchKind
{
    QString Section;       // position and size
    QString CriteriaFile;  // in the user's private folder
    QString HolderSection; // of the criteria lines
    int RecType = 0;       // of the set made and of the caption
};

// The base of the two criteria windows over the property tables: each
// criterion is a check box and its input; the ticked ones become one
// statement of IDs, which the server keeps as a record set that the
// matching list then shows. The criteria are kept between sessions in a
// file of the user's private folder.
class TVell_BaseSelPropF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int PickerAnswerBase = 20000;

    TVell_BaseSelPropF(const TVell_PropSearchKind &kind, QWidget *parent = nullptr);
    ~TVell_BaseSelPropF() override;

    // The first-time set-up of a new window: position, stored criteria.
    void Prepare();
    // The caption from the given text, else from the record type.
    void SetCallerAndMessage(const QString &message, TOxalFormF *caller);

    // The statement's head: the selected IDs and the joins.
    virtual QStringList Make_Join() const = 0;
    // The ticked criteria's conditions as a WHERE clause; none when nothing is ticked.
    QStringList Make_Where() const;
    QString SearchSQL() const;
    // The set of the found IDs; false, after the message, when none was made
    // or nothing matched.
    bool Create_RecSet();
    void UnTickEmpty();
    // The check box of the criterion of that name.
    TOxalHTMLCheckBox *checkOf(const QString &name) const;

    void DoSearchLExecute();
    void ClearAllLExecute();

    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;

    const TVell_PropSearchKind Kind;
    QString Message;
    QString CriteriaFileName;
    int RecSetID = -1;
    int RecSetCount = 0;
    TOxalStrHolder *Criteria;
    QTabWidget *Pages;
    QWidget *CriteriaPage;
    QAction *DoSearchL;
    QAction *CloseL;
    QAction *ClearAllL;
    QPushButton *SearchB;
    QPushButton *CloseB;
    QPushButton *ClearAllB;

protected:
    // Enter searches from any criterion, as the default button would.
    bool FormKeyDown(QKeyEvent *event) override;
    // The rows of the criteria, in the order their conditions follow.
    TOxalEdit *addText(const QString &name, const QString &caption, const QString &column);
    TOxalDateFromTo *addRange(const QString &name, const QString &caption, const QString &column);
    TOxalBitBtn *addCategory(const QString &name, const QString &caption, int subCategory, const QString &column);
    // Two numbers; the condition is made of their values.
    std::pair<TOxalNumEdit *, TOxalNumEdit *> addPair(const QString &name, const QString &caption, int decimals,
                                                      std::function<QString(double, double)> condition);
    // The list that shows the set made.
    virtual void showList(int setID, int count) = 0;

private:
    struct TCriterion
    {
        TOxalHTMLCheckBox *Check;
        std::function<QString()> Condition;
    };
    TOxalHTMLCheckBox *addRow(const QString &name, const QString &caption, QWidget *input);
    void buildButtons();
    void pickCategory(TOxalBitBtn *button, const QString &caption);

    QGridLayout *m_grid;
    QList<TCriterion> m_criteria;
    QList<std::pair<TOxalEdit *, TOxalHTMLCheckBox *>> m_texts;
    QList<std::pair<TOxalDateFromTo *, TOxalHTMLCheckBox *>> m_ranges;
    QList<std::pair<TOxalBitBtn *, TOxalHTMLCheckBox *>> m_categories;
    QPointer<TOxalBitBtn> m_lastCategory;
};

// Opens a search of the kind or brings the open one forward, then hands it
// the message and the caller.
template <class Search>
void Vell_ShowPropSearch(const QString &message, TOxalFormF *caller)
{
    TOxalFormF *open = nullptr;
    Search *search = nullptr;
    if (ShowOpenWindow(Search::WindowKind, 0, open)) {
        search = qobject_cast<Search *>(open);
    } else if ((search = TOxalFormF::CreateMDI<Search>(Search::WindowKind, 0, false, false))) {
        search->Prepare();
        search->show();
    }
    if (search)
        search->SetCallerAndMessage(message, caller);
}
