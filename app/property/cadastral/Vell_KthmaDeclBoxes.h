#pragma once

#include <QString>

#include <functional>
#include <span>
#include <utility>

// The boxes of the official cadastral declaration that the declaration card
// carries, section by section: one table that the card builds its controls
// from and that reading and storing walk alike.

// The category lists of the prefectures and the municipalities.
inline constexpr int Vell_KthmaPrefectureList = 101;
inline constexpr int Vell_KthmaMunicipalityList = 102;

enum class TKthmaBoxKind {
    Text,      // upper case as stored
    AsTyped,   // trimmed and otherwise as typed (house number, share)
    List,      // upper case, picked from a category list
    Country,   // upper case; its button writes the country
    Date,      // a date, null when empty
    TaxNumber, // the tax number of the name box before it ("_AFM")
};

struct TKthmaFormBox
{
    int box;
    int length;
    TKthmaBoxKind kind;
    int list; // the category sub-category of a list box
    const char16_t *caption;
};

struct TKthmaSection
{
    const char16_t *name; // the object name of the section's group box
    const char16_t *caption;
    char16_t letter;      // the page letter: A, B (first row) or C, D (second row)
    int lines;            // how many times the form repeats the boxes
    std::span<const TKthmaFormBox> boxes;
};

struct TKthmaBoxPlace
{
    const TKthmaSection &section;
    const TKthmaFormBox &box;
    int line; // 1 up to the section's lines; 0 for a section of one line
};

// The sections of each page of the form, 1 to 4 (A, B, Γ, Δ).
std::span<const TKthmaSection> Vell_KthmaSections(int page);
// Every box of every page, line by line in each section.
void Vell_KthmaWalkBoxes(const std::function<void(const TKthmaBoxPlace &)> &visit);

// The database column of the box (KDE_B_70_2, KDE2_C_122_AFM) and the name of
// its control (B_70_2_ED, C_122_AFM_ED).
QString Vell_KthmaBoxColumn(const TKthmaBoxPlace &place);
QString Vell_KthmaBoxControl(const TKthmaBoxPlace &place);
// True for the boxes of T_KTHMA_DECL2 (pages Γ and Δ).
bool Vell_KthmaInSecondRow(const TKthmaSection &section);
// The text of a box as the declaration stores it.
QString Vell_KthmaStoredText(TKthmaBoxKind kind, const QString &typed);

// A cadastral office's category text split into its name, outside the
// parentheses, and its local-authority code, inside them; both trimmed.
std::pair<QString, QString> Vell_KthmaSplitOffice(const QString &officeText);
