#pragma once

#include "Vell_CommunicationKinds.h"
#include "Vell_OneFMemoRec.h"

#include <QList>

class QLabel;
class QLineEdit;
class QWidget;
class TOxalAction;
class TOxalBitBtn;
class TOxalHTMLabel;
class TOxalListBox;

// The height of a recipient list of `entries` in `columns` columns: its rows
// of `itemHeight` and a 2-pixel frame, from one row's 21 pixels to four
// rows' 86.
int Vell_IEmailListHeight(int entries, int columns, int itemHeight);
// How many 150-pixel columns a list of the width holds, at least one.
int Vell_IEmailListColumns(int width);

// The card of one internal e-mail: written, saved unsent, sent, read and
// deleted here. A new e-mail is editable from the start; a stored one is
// read-only until the edit action takes its lock, and only while unsent. A
// recipient's first opening of a sent e-mail marks it read.
class TIEmailF : public TOneFMemoRecF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_IEmail;
    static constexpr int TableID = 54;
    static constexpr int MainRecipient = 1;
    static constexpr int CopyRecipient = 2;
    static constexpr int SaveKind = 1;
    static constexpr int SendKind = 2;
    // The mailbox's folders a stored e-mail appears in.
    static constexpr int SentFolder = 2;
    static constexpr int UnsentFolder = 3;

    explicit TIEmailF(QWidget *parent = nullptr);

    // The card of the e-mail (a new one for a negative ID), opened.
    static TIEmailF *Create_IEmail(int ID);

    void Open_Card() override;
    // The base card's store stays hidden: saving and sending store.
    void Field_Edited(QObject *Sender) override;
    void Open_Record() override;
    bool IsDeletionPermitted() override;
    void LockFields(bool Lock) override;
    void Prepare_Read() override;
    void Fill_Form() override;
    int Fill_KBMRec() override;
    int TryDeletion() override;
    // A deletion that failed keeps the card open, whatever the delete step
    // does after it.
    void FormCloseQuery(bool &CanClose) override;

    void DoSaveLExecute();
    void DoSendLExecute();
    void DoEnterEditLExecute();
    // The main (true) or copy recipients through the picker.
    void ChooseRecipients(bool main);
    // The list replaced by the users of the text of IDs; the card is edited.
    void SetRecipients(TOxalListBox &list, const QString &ids);
    void Apply_Actions();
    QString Get_BasCaptionFmt() const;
    // The peer message that tells the other clients of the sent e-mail.
    void Inform_Receivers();
    void ArrangeLists();

    QList<int> Recipients(const TOxalListBox &list) const;
    int StoredID() const;
    bool IsSent() const;
    int Sender() const;

    TOxalHTMLabel *FromHM;
    TOxalBitBtn *OxalBitBtn1;
    TOxalListBox *ProsLB;
    QWidget *RecPanel2;
    TOxalBitBtn *OxalBitBtn2;
    TOxalListBox *CCLB;
    QLabel *DescrLab;
    QLineEdit *DescrEd;
    TOxalAction *DoSendL;
    TOxalAction *DoSaveL;
    TOxalAction *DoReplyL;
    TOxalKbmClientQuery *RDQ;
    TOxalKbmClientQuery *HelpQ;

    bool IsInBox = false;
    bool CanSave = false;
    bool CanSend = false;
    bool CanReply = false;
    bool CanEdit = false;
    int Update_Kind = 0;
    bool Inited = false;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildParts();
    void buildToolBar();
    void connectParts();
    bool writeBack();
    void becomeStored();
    void fillLists();
    void showAuthor();
    void markRead();
    void storeRecipient(int user, int attribute);
    void deleteOtherRecipients(const QList<int> &kept);
    void refreshFolder(int folder) const;

    bool m_deletionFailed = false;
};

// Brings forward the open card of the e-mail or opens one; a negative ID
// opens a new e-mail under a fresh temporary key.
void Vell_ShowIEmail(int ID);
