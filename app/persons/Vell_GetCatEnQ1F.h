#pragma once

#include <Vell_FeatureKinds.h>
#include <Vell_FormF.h>

class QAction;
class QCheckBox;
class QLineEdit;
class TOxalDataSet;
class TOxalGrid;
class TOxalGridDBTableView;

// The quick picker of action types by their short code (kind 295): the
// coded types with their level-2 group, narrowed while the code is typed.
// It stays open after a pick, so that a case window can add one action
// after the other.
class TGetCatEnQ1F : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_EnTypesQuick;
    // The purpose under which a top group may be picked too.
    static constexpr int PurposeAnyLevel = 2;

    explicit TGetCatEnQ1F(QWidget *parent = nullptr);
    ~TGetCatEnQ1F() override;

    void FormClose(TOxalCloseAction &Action) override;

    // The coded types of the cache, each with its level-2 group.
    void Fill();
    // The rows whose code begins with the text's search form.
    void SetKey(const QString &text);
    int ShownRows() const;
    void GetLExecute();
    void RefreshLExecute();
    void EditLExecute();
    // The grid's columns over the memory table, once at creation.
    void setUpGrid();

    int CallingPurpose = 0;
    TOxalDataSet *RamT;
    TOxalGrid *Grid;
    TOxalGridDBTableView *View1;
    QLineEdit *KeyEd;
    QCheckBox *QuickCh;
    QAction *GetL;
    QAction *Get_MOL;
    QAction *RefreshL;
    QAction *EditL;

protected:
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void buildWidgets();
    void keyEnter();

    QString m_key;
};

// Opens the quick picker or reuses the open one (its list stays as it
// was), for `caller` and its purpose.
void Vell_QuickSelectEnType(const QString &caption, TVell_FormF *caller, int purpose);
