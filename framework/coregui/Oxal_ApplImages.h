#pragma once

// The indexes of the application's two shared image lists
// (Appl_MainImageList and Appl_BigImageList), by what each picture shows.
// The product fills the lists; the framework's controls and the windows
// address the pictures by these names. The small list keeps the program's
// long-standing numbering, which scripts also use.
namespace OxalImages {

// The small images, 16 by 16.
enum TMainImage : int {
    Calendar = 0,
    ClearDate = 1,
    Add = 2,
    Remove = 3,
    RemoveAll = 4,
    Cancel = 6,
    User = 7,
    Kind = 8,
    Ok = 9,
    MultiSelect = 10,
    Lock = 11,
    Search = 12,
    Refresh = 13,
    Apply = 14,
    Exit = 15,
    MailSend = 16,
    Label = 17,
    Colour = 18,
    Picture = 19,
    FileLink = 20,
    EditButton = 21,
    WindowEntry = 72,
    NoticeSmall = 124,
    Close = 159,
};

// The large images, 32 by 32.
enum TBigImage : int {
    BigOk = 0,
    BigCancel = 1,
    BigReminder = 2,
    BigInformation = 3,
    BigApply = 4,
    BigExit = 5,
    BigUser = 6,
    BigKind = 7,
};

} // namespace OxalImages
