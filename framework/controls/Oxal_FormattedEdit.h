#pragma once

#include <QColor>
#include <QFont>
#include <QMessageBox>
#include <QPointer>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QTextEdit;
class QToolBar;
class TOxalAction;
class TOxalActionList;
class TOxalImageList;

// What the font dialog starts with and gives back.
struct TOxalFontChoice {
    QFont font;
    QColor color;
};

// The dialogs and the question of the formatted-text editor, replaceable so
// that tests answer them. A cancelled dialog gives no value.
struct TOxalFormattedEditDialogs {
    std::function<std::optional<TOxalFontChoice>(const TOxalFontChoice &start)> chooseFont;
    std::function<std::optional<QColor>(const QColor &start)> chooseColor;
    std::function<QMessageBox::StandardButton(const QString &caption, const QString &text)> ask;
};

// A formatted-text editor with its formatting tool bar: bold, italic and
// underline, the four alignments, the two indent steps, the font and colour
// dialogs and the two backgrounds, and the font and size combos that follow
// the caret. It knows no file format: its content is the QTextDocument of
// `rve`, which callers read and write themselves.
//
// Every change goes through one of the text conversions (TextConversion) or
// paragraph conversions (ParaConversion), applied to each format met in the
// selection, or to the caret's format without one.
class TOxalFormattedEdit : public QWidget
{
    Q_OBJECT
public:
    enum TextConversion { tcBold = 1, tcItalic, tcUnderline, tcFontName, tcWholeFont, tcFontSize, tcColor, tcBackColor };
    enum ParaConversion { pcAlignment = 1, pcIndentMore, pcIndentLess, pcBackColor };
    static constexpr int IndentStep = 20;
    static constexpr int MaxIndent = 200;
    static constexpr int PanelHeight = 64;

    explicit TOxalFormattedEdit(QWidget *parent = nullptr);
    ~TOxalFormattedEdit() override;

    // The tool bar's pictures by the indexes of the formatting image lists:
    // bold 0, italic 1, underline 2, centre 3, justify 4, left 5, right 6,
    // indents 7 and 8, font 9, paragraph background 10, text background 11,
    // text colour 12.
    void SetImages(TOxalImageList *images);
    // The screen's font names into cmbFont, replacing its items.
    void FillFontNames();
    // The format new text takes: the document's default font as well.
    void SetBaseFormat(const QString &family, int pointSize);
    const QTextCharFormat &BaseFormat() const { return m_baseFormat; }
    // An empty text in the base format, the tool bar in line with it.
    void Clear();
    // The caret to the start and the tool bar in line with it, after the
    // document was filled from outside.
    void FollowCaret();

    // The caret's style onto the tool bar, applying nothing meanwhile.
    void rveCurTextStyleChanged();
    void rveCurParaStyleChanged();
    // A copy of the style changed as the conversion says.
    QTextCharFormat rveStyleConversion(const QTextCharFormat &style, int conversion) const;
    QTextBlockFormat rveParaStyleConversion(const QTextBlockFormat &style, int conversion) const;
    void ApplyStyleConversion(int conversion);
    void ApplyParaStyleConversion(int conversion);

    void cmbFontChange();
    void cmbFontSizeClick();
    void Apply_FontStyle(TOxalAction *action);
    void Apply_ParagJust(TOxalAction *action);
    void DoIDentLExecute();
    void DoUniDentLExecute();
    void DoApplyFontLExecute();
    void DoFontColorLExecute();
    void DoFontBackColorLExecute();
    void DoParagBackColorLExecute();
    void DoUndoLExecute();
    void DoRedoLExecute();
    void SetAlignmentToUI(Qt::Alignment alignment);
    Qt::Alignment GetAlignmentFromUI() const;

    TOxalFormattedEditDialogs Dialogs;

    QWidget *EditCtlPanel;
    QToolBar *ToolBar;
    QLabel *FontLabel;
    QComboBox *cmbFont;
    QLabel *SizeLabel;
    QComboBox *cmbFontSize;
    QTextEdit *rve;
    TOxalActionList *EditL;
    TOxalAction *DoBoldL;
    TOxalAction *DoItalicsL;
    TOxalAction *DoUnderL;
    TOxalAction *DoJustLeftL;
    TOxalAction *DoJustCenterL;
    TOxalAction *DoJustRightL;
    TOxalAction *DoJustFullL;
    TOxalAction *DoIDentL;
    TOxalAction *DoUniDentL;
    TOxalAction *DoApplyFontL;
    TOxalAction *DoFontColorL;
    TOxalAction *DoFontBackColorL;
    TOxalAction *DoParagBackColorL;
    TOxalAction *DoUndoL;
    TOxalAction *DoRedoL;

    QString FontName;
    int FontSize = 0;
    bool Ignore_Memo_Changes = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TOxalAction *addAction(const char *name, const QString &hint, int image, bool checkable, int tag = 0);
    void buildToolBar();
    void buildPanel();
    void connectActions();
    void takeFocus();
    void applyImages();
    // The background chosen through the question into m_chosenColor (an
    // invalid colour for transparent); false when the user cancelled.
    bool chooseBackground(const QString &question, const QColor &current);
    QList<TOxalAction *> alignmentActions() const;

    QPointer<TOxalImageList> m_images;
    QColor m_chosenColor;
    TOxalFontChoice m_chosenFont;
    QTextCharFormat m_baseFormat;
};
