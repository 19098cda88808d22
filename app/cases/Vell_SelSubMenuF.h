#pragma once

#include <Vell_FormF.h>

#include <QList>
#include <QPoint>
#include <QString>

class QKeyEvent;
class QListWidget;
class TOneEnClass;
class TOxalAction;
class TOxalHTMLabel;

// One characterisation an action may get: a result code of the creditor and
// its description.
struct TSubEnTypeItem
{
    int Code = 0;
    QString Descr;
};

// The pop-up list (window kind 998, stand-alone, freed after use) from which
// the user picks the characterisation of an action. Enter or a double click
// chooses, Esc cancels, Up on the first item goes to the last and Down on the
// last to the first.
class TSelSubMenuF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = 998;
    static constexpr int LabelHeight = 8;
    static constexpr int ItemHeight = 16;
    static constexpr int MinClientHeight = 135;

    explicit TSelSubMenuF(QWidget *parent = nullptr);

    // Items written "%6s  %s", each with its code; the first is current.
    void Fill(const QList<TSubEnTypeItem> &items);
    // The item whose code is in the user text between "{{" and "}}" (none
    // when the text there is no code above 0 or no item has it), or the
    // first item when the text has no markers.
    void SelectCurrent(const QString &userText);
    int ClientHeightFor() const;
    // The chosen code, or an empty one and Cancel when no item is selected.
    void DoSelection();

    TOxalHTMLabel *Label1;
    QListWidget *LB;
    TOxalAction *DoExitL;
    QString ResultCode;

protected:
    bool FormKeyDown(QKeyEvent *event) override;
};

// The characterisations of the fixed table of creditor 142.
const QList<TSubEnTypeItem> &Vell_Creditor142SubEnTypes();
// The chooser's caption by the action's external creditor code; the short
// name of the creditor's first portfolio follows the caption of code 150
// when one is known.
QString Vell_SubEnTypeCaption(int creditorCode, const QString &portfolioName = {});

// Shows the chooser at the screen point for the action and answers the
// chosen code, or an empty text. The chosen item's description (from its
// seventh character, the two blanks included) is left in input slot 1.
QString Vell_SelectSubEnType(const QPoint &at, TOneEnClass &action);
