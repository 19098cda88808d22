#pragma once

#include "Vell_PropertyKinds.h"

#include <Vell_OneRecF.h>

#include <array>

class QLabel;
class QLineEdit;

// The card of one representative of the cadastral declarations: the director
// of a bank branch (kind 1) or one of the office's attorneys-in-fact (kind 2),
// with the person's data in the layout of declaration boxes 31 to 44. A new
// card takes the record lock as soon as it is stored; every store and
// deletion makes the list of its kind reload and tells the other clients.
class TKthmaOneDirectF : public TVell_OneRecF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_KthmaOneDirect;
    static constexpr int RightsTable = 42;
    static constexpr int KindDirector = 1;
    static constexpr int KindAttorney = 2;
    static constexpr int ListsReload = 33179;
    static constexpr int MunicipalityAnswer = 20102;
    static constexpr int PrefectureAnswer = 20101;
    static constexpr int FirstBox = 31;
    static constexpr int LastBox = 44;

    explicit TKthmaOneDirectF(QWidget *parent = nullptr);

    void SetBranchAndKind(int branch, int kind);
    int Branch() const { return m_branch; }
    int Kind() const { return m_kind; }

    void Open_Card() override;
    void Prepare_Read() override;
    void Fill_Form() override;
    void LockFields(bool Lock) override;
    bool EnterEditMode() override;
    void DoStoreRecLExecute() override;
    int Fill_KBMRec() override;
    int TryDeletion() override;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    // The category picker of box 38 or 39.
    void Edit_SelectFromReady(int box);

    QLineEdit *Box(int box) const { return m_boxes.at(size_t(box - FirstBox)); }
    QLabel *InfoL;

private:
    QString storedCaption(int id) const;
    QString newCaption() const;
    void reloadTheList();

    std::array<QLineEdit *, LastBox - FirstBox + 1> m_boxes{};
    QWidget *m_panel;
    int m_branch = 0;
    int m_kind = KindDirector;
};

// Opens the card of the representative or brings it forward; ID -1 opens a
// new one of the kind, a director for the branch given.
void Vell_ShowKthmaOneDirect(int BranchID, int RepresentativeID, int Kind);
