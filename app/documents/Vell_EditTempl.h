#pragma once

#include <Vell_FormF.h>

#include <QString>

class QPushButton;
class QTabBar;
class TOxalHTMLSBar;
class TVell_MarginTextEdit;

// The editor of the user's template catalogues, the ini files whose section
// "Templates" gives each Word or Excel template's description: the text is
// edited as it stands and stored unaltered. Tab 0 holds the Word catalogue,
// tab 1 the Excel one; the same loader also reads the application's
// catalogues (2 Word, 3 Excel). One editor is open at a time.
class TOxalEditTemplF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WordCatalogue = 0;
    static constexpr int ExcelCatalogue = 1;
    static constexpr int MarginColumn = 70;

    explicit TOxalEditTemplF(QWidget *parent = nullptr);

    // The catalogue of that index loaded into the editor. A missing one,
    // after its file error, starts empty and is made when stored. False,
    // with the file's error shown and the text left as it was, when an
    // existing catalogue cannot be read.
    bool Load_Ini(int index);
    void Update_Caption() override;
    void FormClose(TOxalCloseAction &Action) override;
    // Stores the text into the catalogue as it stands.
    void OkBClick();

    QTabBar *TB;
    TVell_MarginTextEdit *PM1;
    QPushButton *OkB;
    TOxalHTMLSBar *SB;
    QString ifile;
    // Edited since loaded or stored; apart from the window's change mark.
    bool is_changed = false;

private:
    void PM1Change();
    void TBChange(int index);
    void showCatalogue(int index, const QString &fileName, const QString &text);

    int m_loadedTab = WordCatalogue;
};

// The catalogue file of an index (0 to 3), empty for any other.
QString Vell_TemplateCatalogue(int index);
// Brings the open editor forward as it is, or opens one on that catalogue.
void Vell_ShowEditTempl(int catalogue);
