/*
 * Declares one global table of user-visible strings, grouped by area, with functions that refill
 * the groups. Display code reads a member such as Oxal_Texts.common.yes directly, so there is no
 * lookup key and a misspelt name fails to compile. Text reaches the table through the start-up
 * function or through one setter per group, and each setter takes a language code. Refilling
 * replaces the strings in place, so it has to happen before the windows that use them are built.
 */
#pragma once

#include <QString>

#include <array>

// The framework's own Greek words, captions and messages, one table for the
// whole program. Code shows a text through its member here; texts with %s or
// %d are format strings, several hold mini-HTML, and "\r" is a line break.
// The table is filled with the Greek texts from the start; the setters below
// fill one group again for a language code (1 Greek, 2 English: the program
// carries Greek texts only, so both give them) and leave it as it is for any
// other code.

struct TOxalCommonTexts
{
    // Where a text is a format string, its %s and %d must keep matching the number, order and
    // types of the arguments at each place that formats it, because the compiler cannot check this
    // through a QString. With QString::asprintf, %s takes a UTF-8 char pointer, not a QString. A
    // value put into a mini-HTML text needs toHtmlEscaped() first: the name "A<B" would otherwise
    // have its "<" read as the start of a tag.
    QString user;
    QString userGenitive;
    QString users;
    QString undefinedMasculine;
    QString undefinedNeuter;
    QString averageAbbreviation;
    QString find;
    QString administration;
    QString set;
    QString all;
    QString newMasculine;
    QString newFeminine;
    QString newNeuter;
    QString newRecord;
    QString man;
    QString woman;
    QString implementation;
    QString unknownApplication;
    QString pleaseNote;
    QString processingStartedAt;
    QString description;
    QString hierarchicalCode;
    QString display;
    QString recordId;
    QString yes;
    QString no;
    QString pleaseWait;
    QString about;
    QString dataTransferHeading;
    QString workstation;
    QString recordShort;
    QString recordAbbreviation;
    QString surname;
    QString firstName;
    QString unknown;
    QString connectionLost;
    QString retryConnectionQuestion;
    QString hostNotFound10049;
    QString timeout10060;
    QString serverNotResponding10061;
    QString connectionErrorExplanation;
    QString communicationErrorCode;
    QString noteErrorAndReport;
    QString connectionSettingsCaption;
    QString acceptAccess;
    QString disconnectAndReconnect;
    QString changePassword;
    QString clockDifferenceQuestion;
    QString clockDifferenceNotice;
    QString userNameNotAccepted;
    QString passwordNotAccepted;
    QString accountExpired;
    QString confirmExit;
    QString inactiveUser;
    QString userNameUnknown;
    QString wrongPassword;
    QString disconnectReconnectCaption;
    QString closeWindowsBeforeDisconnect;
    QString loginChangeRefused;
    QString loginCombinationRefused;
    QString secondInstanceRunning;
    QString changesLostOnRefresh;
    QString changesLostOnClose;
    QString windowBusyCannotClose;
    QString tooManyWindows;
    QString uniqueKeyViolation;
    QString updateFailedDatabaseMessage;
    QString deleteFailedDatabaseMessage;
    QString deleteFailed;
    QString deleteSucceeded;
    QString recordNotFound;
    QString cannotEditMissingRecord;
    QString cannotDeleteMissingRecord;
    QString deleteBlockedByReferences;
    QString integrityViolationOnDelete;
    QString requiredFieldEmpty;
    QString duplicateKey;
    QString reloadCardQuestion;
    QString rowLimitReached;
    QString unlockedRecordsFound;
    QString confirmDeleteRecord;
    QString noRightsForAction;
    QString newRecordNotice;
    QString confirmFinalDelete;
    QString lockNotDeleted;
    QString cannotDeleteUnsavedRecord;
    QString recordHistory;
    QString recordHistoryShortLayout;
    QString recordHistoryFullLayout;
    QString secondFinalConfirmation;
    QString attentionHeading;
    QString attentionSecondConfirmation;
    QString pagesOnlyForStoredRecords;
    QString tableLockedByUser;
    QString settingsLockedByUser;
    QString recordLockedByUser;
    QString editSelectedTemplate;
    QString editTemplateDescriptions;
    QString editTemplateDescriptionsAgain;
    QString exportToWord;
    QString exportToExcel;
    QString print;
    QString exit;
    QString newSearch;
    QString exitCloseWindow;
    QString showSubtotals;
    QString removeGroupings;
    QString expandAllNodes;
    QString collapseAllNodes;
    QString refreshFromTheDatabase;
    QString findRelatedRecords;
    QString showSetRecords;
    QString windowClosesOnConfirmation;
    QString title;
    QString change;
    QString store;
    QString next;
    QString previous;
    QString deleteCaption;
    QString refresh;
    QString refreshFromDatabase;
    QString newMove;
    QString newLine;
    QString previewFirst;
    QString preview;
    QString prepareRtf;
    QString prepareXls;
    QString deleteTemporaryFilesQuestion;
    QString setCreationError;
    QString setCreatedWithHint;
    QString storeRecordsAsSetPrompt;
    QString setCreated;
    // Change this and cancelCaption through SetCommonTextsLanguage. Assigning the members directly
    // changes the table but leaves the message boxes with the captions they were last given.
    QString okCaption;
    QString cancelCaption;
    // Chosen by index, and the three arrays differ in length: 0 to 3 is valid here and in
    // previousForms, 0 to 5 in currentForms. An index of 5 that works for currentForms would read
    // past the end of the other two, which operator[] is not required to check.
    std::array<QString, 4> nextForms;
    std::array<QString, 4> previousForms;
    std::array<QString, 6> currentForms;
};

// Refilled through SetAdminTextsLanguage. A member added here must also be assigned there; a
// QString nobody assigns stays null and shows as blank text, with no compiler warning.
struct TOxalAdminTexts
{
    QString generalSettings;
    QString localSettings;
    QString userRole;
    QString userRoles;
    QString userPropertiesLocked;
    QString freeSqlQueries;
    QString recordSetOperations;
    QString switchWindows;
    QString closeApplication;
    QString networkState;
    QString instantHelp;
    QString reloadHelpTables;
    QString readHelpTablesFromServer;
    QString localSettingsFolder;
    QString temporaryFilesFolder;
    QString excelTemplatesFolder;
    QString userName;
    QString password;
    QString allFiles;
    QString files;
    QString textFiles;
    QString byPreviousChoices;
    QString printer;
    QString sorting;
    QString emptyField;
    QString nothingSelected;
    QString wholeTable;
    QString connectedUsersAndLocks;
    QString releaseSelectedLockQuestion;
    QString releaseAllLocksQuestion;
    QString lockNotReleased;
    QString connectedUsersHeading;
    QString lockedRecordsHeading;
    QString releaseUserLocksQuestion;
    QString releaseUserLocksAdministratorsOnly;
    QString currentPasswordNotAccepted;
    QString newPasswordsDiffer;
    QString newPasswordTooShort;
    QString passwordNotStored;
    QString passwordStored;
    QString noRecordFound;
    QString searchEmptyHint;
    QString emptyKeyword;
    // Singular and plural are separate members, so the calling code has to pick one from its
    // count; the table itself makes no choice.
    QString checkedPlural;
    QString checkedSingular;
    QString uncheckedPlural;
    QString uncheckedSingular;
};

// Refilled through SetPromptTextsLanguage. The members are plain strings of the same type, so
// swapping two of them in an assignment compiles and only shows on screen.
struct TOxalPromptTexts
{
    QString define;
    QString definition;
    QString choose;
    QString choice;
    QString please;
    QString date;
    QString fillRequiredFields;
    QString insertingUser;
    QString lastUpdatingUser;
    QString inserted;
    QString lastUpdate;
    QString lastUpdateByApplication;
    QString lastUpdateFromWeb;
    QString total;
};

// Refilled through SetRecSetTextsLanguage. Questions for removing and for keeping the checked
// records are separate members, and mixing them up would have the user confirm the opposite
// action.
struct TOxalRecSetTexts
{
    QString executionError;
    QString setUpdateError;
    QString searchError;
    QString nothingChecked;
    QString cannotRemoveAll;
    QString pointlessToKeepAll;
    QString removeCheckedQuestion;
    QString keepCheckedQuestion;
    QString removeInPlaceOrNewSet;
    QString removeUncheckedInPlaceOrNewSet;
    QString inSameSet;
    QString setCreatedInformation;
    QString newSetName;
    // Only wording: changing the text does not change the length that an input field or the
    // database accepts, so the two have to be altered together.
    QString maximumLength255;
    QString setInformationLine;
    QString storeRecordSet;
};

// Refilled through SetTreeTextsLanguage, independently of the common group.
struct TOxalTreeTexts
{
    QString reservedRecordNoDelete;
    QString cannotDeleteUsedNode;
    QString nodeInUseDetails;
    QString confirmDeleteNode;
    QString cannotDeleteParentNode;
    QString cannotMoveParentNode;
    QString categoryHasRecords;
    QString emptyCategoryDescription;
    // A message, not the limit itself; the depth is not held as a number in this table.
    QString maximumTreeDepth;
    QString treeWriteFailedRefresh;
    QString emptyHierarchyCode;
    QString unsavedChangesOnClose;
    QString nodeCannotMove;
    QString recordNotYetStored;
    // Distinct from common.hierarchicalCode. Each belongs to its own group, so a change of wording
    // has to be made in both.
    QString hierarchicalCode;
    QString searchKeyNotNumber;
    QString shortCode;
};

// Refilled through SetMissingFileTextsLanguage.
struct TOxalMissingFileTexts
{
    QString theFolder;
    QString doesNotExist;
    QString declaredFolderMissing;
    QString synonymChoicesExplanation;
    QString fileNotInDeclaredFolders;
    QString fileNotAtExpectedPlace;
    QString chooseFirstSynonym;
    QString showAllSynonyms;
    QString onlyFileNameStored;
};

// Refilled through SetRoleTextsLanguage.
struct TOxalRoleTexts
{
    QString newRoleRecord;
    QString roleCard;
    QString roleHasNoRights;
    QString roleReserved;
};

// Refilled through SetUserTextsLanguage. The password messages here are separate from those in the
// admin group, so rewording one leaves the other unchanged.
struct TOxalUserTexts
{
    QString userAdministration;
    QString newUserCard;
    QString userCaption;
    QString replaceWithRoleSettings;
    QString recordCannotBeDeleted;
    QString passwordsDiffer;
    QString nameAndPasswordLength;
    QString fullNameInUse;
    QString roleRequired;
    QString chooseDepartment;
};

// Refilled through SetPeriodTextsLanguage. Keep period captions non-empty: Oxal_PeriodMenuCaption
// reports a tag without a caption by an empty string, so a blank caption could not be told apart
// from that.
struct TOxalPeriodTexts
{
    QString today;
    QString todayAndTomorrow;
    QString todayAndNext2Days;
    QString todayAndNext3Days;
    QString todayToEndOfWeek;
    QString todayToEndOfMonth;
    QString todayAndNext15Days;
    QString todayAndNext30Days;
    QString week;
    QString month;
    QString year;
    QString months;
    QString day;
    QString workday;
    QString calendarChoice;
    QString startupSettingsChoice;
};

// The one group that SetFrameworkTextsLanguage skips; it needs its own call to
// SetDateControlsTextsLanguage.
struct TOxalDateControlTexts
{
    QString toggleByClick;
    QString fromStart;
    QString toEnd;
    QString periodMenuHint;
    QString fromCaption;
    QString toCaption;
    QString expectedDateCaption;
    QString selectAll;
    QString deselectAll;
    QString selectInBetween;
    QString allBracketed;
    QString noSelection;
    QString invalidNewValues;
    QString isWord;
    std::array<QString, 3> rangeModeColourWords;
    // Indexes start at 0, while QDate::month() gives 1 to 12. December's 12 used directly would be
    // past the last valid index, 11.
    std::array<QString, 12> monthNames;
    std::array<QString, 12> shortMonthNames;
    // QDate::dayOfWeek() runs from 1 for Monday to 7 for Sunday, so it cannot index these seven
    // entries directly: 7 is out of range. Check which day the filling code puts first before
    // converting.
    std::array<QString, 7> shortDayNames;
    std::array<QString, 3> searchModeCaptions;
    // Valid indexes are 0 to 4. Any placeholders in an entry must agree with the arguments passed
    // for that same index.
    std::array<QString, 5> rangeDescriptionFormats;
};

// How many reminders with a time were found, shown at start-up and later.
struct TOxalAlarmTexts
{
    QString foundCount;
    QString foundAtStart;
    QString foundLater;
};

// The captions of the user-defined-field editor.
struct TOxalUDFTexts
{
    // Separate from common.title; refilling the common group does not touch it.
    QString title;
    QString initialTitleColumn;
    QString fillNeededColumn;
    QString dbFieldColumn;
    QString scriptsAction;
};

// Holds every group by value, so copying this struct copies the whole table and the copy no longer
// follows the setters. A new group needs a member here, a setter, and a call wherever all groups
// are filled.
struct TOxalFrameworkTexts
{
    TOxalCommonTexts common;
    TOxalAdminTexts admin;
    TOxalPromptTexts prompt;
    TOxalRecSetTexts recSet;
    TOxalTreeTexts tree;
    TOxalMissingFileTexts missingFile;
    TOxalRoleTexts role;
    TOxalUserTexts user;
    TOxalPeriodTexts period;
    TOxalDateControlTexts dateControls;
    TOxalAlarmTexts alarm;
    TOxalUDFTexts udf;
};

// Shared by the whole program and without a lock of its own, so refilling it while another thread
// reads is a data race. A caption already given to a Qt widget is a copy and keeps its old wording
// after a refill. Global objects in other source files should not read it in their constructors,
// since C++ fixes no initialisation order between source files.
extern TOxalFrameworkTexts Oxal_Texts;

// Fills every group but the date-control texts, the common group first.
void SetFrameworkTextsLanguage(int language);
// Also hands the OK and Cancel captions to the framework's message boxes.
void SetCommonTextsLanguage(int language);
// This and the setters below can be called singly to refill one group without disturbing the
// others.
void SetAdminTextsLanguage(int language);
void SetPromptTextsLanguage(int language);
void SetRecSetTextsLanguage(int language);
void SetTreeTextsLanguage(int language);
void SetMissingFileTextsLanguage(int language);
void SetRoleTextsLanguage(int language);
void SetUserTextsLanguage(int language);
void SetPeriodTextsLanguage(int language);
// Call it together with SetFrameworkTextsLanguage and with the same code when the whole table is
// to change, or the date controls keep their earlier texts.
void SetDateControlsTextsLanguage(int language);
// The reminder counts are Greek in both languages; the field editor has its
// English captions. Both are set by the product at start-up.
void OxalLib2_Init_AlarmTexts(int language);
// Call it before the field editor is built, so that its captions are in place when they are read.
void OxalLib2_Init_UDFTexts(int language);

// What start-up calls once: the Greek texts everywhere, message-box captions included.
void Oxal_InitFrameworkTexts();

// The caption of a period-menu item by its tag; empty for a tag without one
// (such an item keeps its own caption).
QString Oxal_PeriodMenuCaption(int tag);
