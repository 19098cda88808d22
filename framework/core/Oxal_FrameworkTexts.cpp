/*
 * Builds the groups of interface texts held in the global Oxal_Texts and puts together the
 * captions of the period menu from them. Each group has a builder that returns the whole struct,
 * and a setter that assigns it over the old one in place. Languages 1 and 2 both load Greek,
 * except for the udf group, which has English under 2; any other number changes nothing.
 * Oxal_Texts starts out filled with Greek, and Oxal_PeriodMenuCaption reads it on each call, so a
 * caption follows the texts loaded last.
 */
#include "Oxal_FrameworkTexts.h"

#include "Oxal_MessageHook.h"

using namespace Qt::StringLiterals;

namespace {

// Some of these texts are printf patterns, so a new wording must keep the number, order and type
// of the placeholders. serverNotResponding10061, for example, needs a string for the address and
// then an integer for the port. Line breaks are written as \r in some texts and as <br> in others;
// the two are not interchangeable, as <br> breaks a line only where markup is rendered.
TOxalCommonTexts greekCommonTexts()
{
    // Designated initialisers have to follow the order in which the struct declares its members,
    // so a new text goes at the matching place. A member left out still compiles and takes its
    // default, which for a QString is empty unless the struct sets another. Near the end,
    // nextForms and previousForms hold masculine singular, feminine singular, masculine plural and
    // feminine plural, in that order, while currentForms has six entries. The period captions pick
    // these forms by index, so reordering them changes the captions.
    return {
        .user = u"Χειριστής"_s,
        .userGenitive = u"Χειριστού"_s,
        .users = u"Χειριστές"_s,
        .undefinedMasculine = u"Μη Ορισθείς"_s,
        .undefinedNeuter = u"Μη Oρισθέν"_s,
        .averageAbbreviation = u"Μ.Ο."_s,
        .find = u"Εύρεση"_s,
        .administration = u"Διαχείριση"_s,
        .set = u"Set"_s,
        .all = u"Όλοι"_s,
        .newMasculine = u"Νέος"_s,
        .newFeminine = u"Νέα"_s,
        .newNeuter = u"Νέο"_s,
        .newRecord = u"Νέα Εγγραφή"_s,
        .man = u"Άνδρας"_s,
        .woman = u"Γυναίκα"_s,
        .implementation = u"Υλοποίηση"_s,
        .unknownApplication = u"Άγνωστη Εφαρμογή"_s,
        .pleaseNote = u"Πληροφορείστε"_s,
        .processingStartedAt = u"Η επεξεργασία ξεκίνησε:"_s,
        .description = u"Περιγραφή"_s,
        .hierarchicalCode = u"Ιεραρχικός Κωδικός"_s,
        .display = u"Εμφάνιση"_s,
        .recordId = u"ID Εγγραφής"_s,
        .yes = u"Ναί"_s,
        .no = u"Όχι"_s,
        .pleaseWait = u"Παρακαλώ Περιμένετε..."_s,
        .about = u"Σχετικά..."_s,
        .dataTransferHeading = u"ΜΕΤΑΦΟΡΑ ΔΕΔΟΜΕΝΩΝ"_s,
        .workstation = u"Τερματικό"_s,
        .recordShort = u"Εγγ"_s,
        .recordAbbreviation = u"εγγρ."_s,
        .surname = u"Επώνυμο"_s,
        .firstName = u"Όνομα"_s,
        .unknown = u"Άγνωστο"_s,
        .connectionLost = u"Η σύνδεση με το Κεντρικό διεκόπη!"_s,
        .retryConnectionQuestion = u"Θέλετε να δοκιμάσετε να αποκαταστήσετε τη σύνδεση;"_s,
        .hostNotFound10049 = u"10049: Δεν βρέθηκε ο αναζητούμενος κεντρικός υπολογιστής <b>%s</b>!"_s,
        .timeout10060 = u"10060: Εξάντληση Χρονικών ορίων Αναμονής!"_s,
        .serverNotResponding10061 = u"Σφάλμα 10061: Ο Server ( στη Διεύθυνση: <b>%s</b> καί Θύρα: <b>%d</b> ) δεν ανταποκρίνεται!<br>"_s,
        .connectionErrorExplanation = u"(Πιθανές Ερμηνείες:<br>Είτε οι παραπάνω παράμετροι σύνδεσης είναι εσφαλμένες,<br>είτε ο Appl.Server δεν είναι προσβάσιμος ή σε λειτουργία!)"_s,
        .communicationErrorCode = u"Σφάλμα Επικοινωνίας με Κωδικό: %d"_s,
        .noteErrorAndReport = u"ΣΗΜΕΙΩΣΤΕ το μηνυμα Λάθους και ΕΝΗΜΕΡΩΣΤΕ!!!"_s,
        .connectionSettingsCaption = u"Ρυθμίσεις Επικοινωνίας με Appl.Server"_s,
        .acceptAccess = u"Αποδοχή Πρόσβασης"_s,
        .disconnectAndReconnect = u"ΑποΣύνδεση Και ΕπαναΣύνδεση"_s,
        .changePassword = u"Αλλαγή Κωδικού Πρόσβασης"_s,
        .clockDifferenceQuestion = u"Υπολογίσιμη διαφορά ώρας μεταξύ τερματικού σας \r&& του Server!\rΏρα Server: %s\rΏρα Τερματικού: %s\rΘα συνεχίσετε τη χρήση της Εφαρμογής;"_s,
        .clockDifferenceNotice = u"Υφίσταται διαφορά Ώρας μεταξύ Server && της θέσης εργασίας σας!\rΌλες οι εγγραφές θα βασίζονται στην ώρα του Server"_s,
        .userNameNotAccepted = u"Μη αποδεκτό Διακριτικό!\rΔοκιμάστε Ξανά!"_s,
        .passwordNotAccepted = u"Μη αποδεκτός Κωδικός!\rΔοκιμάστε Ξανά!"_s,
        .accountExpired = u"Ο \"λογαριασμός\" σας φαίνεται να έχει λήξει!\rΕπικοινωνείστε με τον διαχειριστή σχετικά!"_s,
        .confirmExit = u"Παρακαλώ Επιβεβαιώστε την έξοδο απο την Εφαρμογή"_s,
        .inactiveUser = u"Έχετε χαρακτηρισθεί «Μη Ενεργός» Xρήστης\rκαι κατά συνέπεια δεν μπορείτε\rνα συνδεθείτε με τη βάση!\rΕπικοινωνείστε με τον Διαχειριστή!..."_s,
        .userNameUnknown = u"Μη υπαρκτό Διακριτικό!\rΔοκιμάστε Ξανά!"_s,
        .wrongPassword = u"Εσφαλμένος Κωδικός Πρόσβασης!<br>Η πρόσβαση απορρίπτεται..."_s,
        .disconnectReconnectCaption = u"Αποσύνδεση & Επανασύνδεση"_s,
        .closeWindowsBeforeDisconnect = u"Προϋπόθεση για την αποσύνδεση\rείναι να κλείσετε όλα τα παράθυρα!"_s,
        .loginChangeRefused = u"Μη αποδεκτός (ενεργός) συνδυασμός Διακριτικού/Κωδικού!\rΗ Αλλαγή Σύνδεσης απερρίφθη!"_s,
        .loginCombinationRefused = u"Μη αποδεκτός συνδυασμός Διακριτικού/Κωδικού!"_s,
        .secondInstanceRunning = u"Η εφαρμογή <b>%s</b> εκτελείται ΗΔΗ.<br>Για λόγους αξιόπιστης λειτουργίας δεν επιτρέπεται η εκτέλεση<br>2ου αντίγραφου της στον ίδιο Σταθμό Εργασίας..."_s,
        .changesLostOnRefresh = u"Πιθανόν έχετε προβεί σε αλλαγές!\rΑν ζητήσετε \"ανανέωση\" οι αλλαγές θα χαθούν!"_s,
        .changesLostOnClose = u"Πιθανόν έχετε προβεί σε αλλαγές!\rΑν κλείσετε το παράθυρο δεν θα καταγραφούν!"_s,
        .windowBusyCannotClose = u"Το παράθυρο δεν μπορεί να κλείσει τώρα: Κάποια εργασία βρίσκεται σε Εξέλιξη!"_s,
        .tooManyWindows = u"Πολλά Ανοικτά Παράθυρα!\rΚλείστε Ορισμένα!"_s,
        .uniqueKeyViolation = u"Σφάλμα κατά την καταγραφή:\rΠαραβίαση Μοναδικού Κλειδιού\rΗ ενημέρωση δεν έγινε!"_s,
        .updateFailedDatabaseMessage = u"Σφάλμα κατά την ενημέρωση της Εγγραφής\rΗ ενημέρωση δεν έγινε!\rΑκολουθεί Αγγλικό Μήνυμα της Βάσης: ΣΗΜΕΙΩΣΤΕ ΤΟ!"_s,
        .deleteFailedDatabaseMessage = u"H Διαγραφή της επιλεγμένης Εγγραφής δεν κατέστη δυνατή.\rΑκολουθεί Μήνυμα της Βάσης: ΣΗΜΕΙΩΣΤΕ ΤΟ!"_s,
        .deleteFailed = u"Η διαγραφή της Εγγραφής απέτυχε!"_s,
        .deleteSucceeded = u"Η διαγραφή της Εγγραφής ολοκληρώθηκε με επιτυχία!"_s,
        .recordNotFound = u"Δεν βρέθηκε η αναζητούμενη εγγραφή!"_s,
        .cannotEditMissingRecord = u"Δεν μπορείτε να διορθώσετε Ανύπαρκτη Εγγραφή!"_s,
        .cannotDeleteMissingRecord = u"Δεν μπορείτε να διαγράψετε Ανύπαρκτη Εγγραφή!"_s,
        .deleteBlockedByReferences = u"Η συγκεκριμένη εγγραφή δεν μπορεί να διαγραφεί:\rΥπάρχουν τουλάχιστον %d αναφορα/ές σε αυτήν!"_s,
        .integrityViolationOnDelete = u"Παραβίαση Ακεραιότητας Δεδομένων:\rΑπόπειρα Διαγραφής Εγγραφής η οποία χρησιμοποιείται!"_s,
        .requiredFieldEmpty = u"Απόπειρα Καταγραφής κενού πεδίου ενώ απαιτείται η συμπλήρωση του!"_s,
        .duplicateKey = u"Απόπειρα Καταγραφής «Διπλού Κλειδιού»:\rΠιθανόν ένα πεδίο που πρέπει να είναι μοναδικό,\rσυμπληρώθηκε με τιμή που ήδη υπάρχει!"_s,
        .reloadCardQuestion = u"Πιθανώς έχετε προβεί σε αλλαγές της κάρτας.\rΑν την ενημερώσετε εκ νέου απο τη βάση οι αλλαγές θα χαθούν!\rΘέλετε την ανανέωση;"_s,
        .rowLimitReached = u"Ο αριθμός των επιστραφέντων εγγραφών (<b>%d</b>) είναι ίσος με τον μέγιστο επιτρεπόμενο αριθμό !\rΕίναι πολύ πιθανό να υπάρχουν και άλλες Εγγραφές οι οποίες δεν εμφανίσθηκαν...\rΣΥΝΙΣΤΑΤΑΙ να χρησιμοποιήσετε αυστηρότερα κριτήρια ώστε να μειωθεί ο αριθμός όσων τα τηρεί\rή να συννενοηθείτε με τον Διαχειριστή για την αύξηση του Ορίου..."_s,
        .unlockedRecordsFound = u"Βρέθηκαν %d «κλειδωμένες εγγραφές» οι οποίες και «ξεκλειδώθηκαν»!"_s,
        .confirmDeleteRecord = u"Η τρέχουσα εγγραφή θα διαγραφεί Οριστικά!\rΠαρακαλώ επιβεβαιώστε!"_s,
        .noRightsForAction = u"Δεν έχετε τα απαραίτητα δικαιώματα για αυτή την ενέργεια!"_s,
        .newRecordNotice = u"Νέα Εγγραφή!"_s,
        .confirmFinalDelete = u"Είστε σίγουροι για την ΟΡΙΣΤΙΚΗ διαγραφή της εγγραφής αυτής;<br>Άν Όχι, επιλέγξτε το «Άκυρο»!"_s,
        .lockNotDeleted = u"To κλείδωμα Εγγραφής/Πίνακα δεν διεγράφη!!!"_s,
        .cannotDeleteUnsavedRecord = u"Δεν μπορείτε να διαγράψετε μία ΑΚΑΤΑΧΩΡΗΤΗ ακόμη Εγγραφή!..."_s,
        .recordHistory = u"Iστορικό Εγγραφής"_s,
        .recordHistoryShortLayout = u"Εισαγωγή <IND x:=\"90\">: <b>%s</b><IND x:=\"230\">από <b>%s</b><br>Τελ.Μεταβολή <IND x:=\"90\">: <b>%s</b><IND x:=\"230\">από <b>%s</b>."_s,
        .recordHistoryFullLayout = u"Εισαγωγή <IND x:=\"120\">: <b>%s</b><br>Χειριστής Εισαγωγής<IND x:=\"120\">: <b>%s</b><br><br>Τελ.Μεταβολή (SQL)<IND x:=\"120\">: <b>%s</b><br>Τελ.Μεταβ.(Εφαρμογή)<IND x:=\"120\">: <b>%s</b><br>Χειριστής Ενημέρωσης<IND x:=\"120\">: <b>%s</b>."_s,
        .secondFinalConfirmation = u"<b><FONT color=\"clred\">2η και Τελευταία Επιβεβαίωση!!!</FONT></b><br>"_s,
        .attentionHeading = u"<FONT color:=\"clred\"><b>ΠΡΟΣΟΧΗ!</b></FONT>"_s,
        .attentionSecondConfirmation = u"<FONT color:=\"clred\"><b>ΠΡΟΣΟΧΗ: 2η (και ΤΕΛΕΥΤΑΙΑ) Επιβεβαίωση</b></FONT>"_s,
        .pagesOnlyForStoredRecords = u"Οι σελίδες αυτές είναι προσβάσιμες μόνο για Καταχωρημένες Εγγραφές.<br>Αν επεξεργάζεστε Νέα Εγγραφή, καταχωρείστε την και ξαναδοκιμάστε!"_s,
        .tableLockedByUser = u"O συγκεκριμένος πίνακας που επιλέξατε<br>έχει «κλειδωθεί» <b>ΉΔΗ</b> για επεξεργασία<br>απο τον χρήστη: <b>%s</b> και την <br>εφαρμογή: <b>«%s»</b> <br>στον σταθμό εργασίας: <b>%s</b><br>Μπορείτε μόνο να δείτε τα στοιχεία του... "_s,
        .settingsLockedByUser = u"Οι Ρυθμίσεις που επιλέξατε να τροποποιήσετε<br>έχουν «κλειδωθεί» <b>ΉΔΗ</b> για επεξεργασία<br>απο τον χρήστη: <b>%s</b> και την <br>εφαρμογή: <b>«%s»</b> <br>στον σταθμό εργασίας: <b>%s</b><br>Μπορείτε μόνο να δείτε τις τρέχουσες τιμές... "_s,
        .recordLockedByUser = u"Η εγγραφή που ζητήσατε να επεξεργασθείτε <br>έχει «κλειδωθεί» <b>ΉΔΗ</b> για επεξεργασία<br>απο τον χρήστη: <b>%s</b> και την <br>εφαρμογή: <b>«%s»</b> <br>στον σταθμό εργασίας: <b>%s</b><br>Μπορείτε μόνο να δείτε τα στοιχεία της... "_s,
        .editSelectedTemplate = u"Επεξεργασία Επιλεγμένου Προτύπου"_s,
        .editTemplateDescriptions = u"Επεξεργασία Περιγραφής Προτύπων"_s,
        .editTemplateDescriptionsAgain = u"Επεξεργασία Περιγραφής Προτύπων"_s,
        .exportToWord = u"Εξαγωγή σε Word"_s,
        .exportToExcel = u"Εξαγωγή σε Excel"_s,
        .print = u"Εκτύπωση"_s,
        .exit = u"Έξοδος"_s,
        .newSearch = u"Νέα Αναζήτηση"_s,
        .exitCloseWindow = u"Έξοδος/Κλείσιμο Παραθύρου"_s,
        .showSubtotals = u"Εμφάνιση Υποσυνόλων"_s,
        .removeGroupings = u"Κατάργηση Ομαδοποιήσεων"_s,
        .expandAllNodes = u"Πλήρης Ανάπτυξη Κόμβων"_s,
        .collapseAllNodes = u"Πλήρης Σύμπτυξη Κόμβων"_s,
        .refreshFromTheDatabase = u"Ανανέωση απο την Βάση"_s,
        .findRelatedRecords = u"Εύρεση Σχετικών Εγγραφών"_s,
        .showSetRecords = u"Εμφάνιση Εγγραφών Set"_s,
        .windowClosesOnConfirmation = u"Το παράθυρο κλείνει<br>μόνο μετά από δική σας επιβεβαίωση"_s,
        .title = u"Τίτλος"_s,
        .change = u"Μεταβολή"_s,
        .store = u"Καταγραφή"_s,
        .next = u"Επόμενο"_s,
        .previous = u"Προηγούμενο"_s,
        .deleteCaption = u"Διαγραφή"_s,
        .refresh = u"Ανανέωση"_s,
        .refreshFromDatabase = u"Ανανέωση από Βάση"_s,
        .newMove = u"Νέα Κίνηση"_s,
        .newLine = u"Νέα Γραμμή"_s,
        .previewFirst = u"Να προηγηθεί<b>Προεπισκόπηση</b>"_s,
        .preview = u"Προεπισκόπηση"_s,
        .prepareRtf = u"Προετοιμασία RTF"_s,
        .prepareXls = u"Προετοιμασία XLS"_s,
        .deleteTemporaryFilesQuestion = u"Να διαγραφούν τα προσωρινά αρχεία που δημιουργήσατε\rστον τοπικό σας δίσκο κατά τις Αναφορές/Εξαγωγές;"_s,
        .setCreationError = u"Σφάλμα κατά τον Υπολογισμό/Δημιουργία τoυ Set!"_s,
        .setCreatedWithHint = u"Δημιουργήθηκε καί Καταγράφηκε επιτυχώς Set με ID: <b>%d</b> και Αριθμό Εγγραφών: <b>%d</b>!<br>Μπορείτε να δείτε ή να τυπώσετε τις εγγραφές του επιλέγοντας το για εμφάνιση ή εκτύπωση..."_s,
        .storeRecordsAsSetPrompt = u"Πρόκειται να καταγράψετε τις συγκεκριμένες εγγραφές ως Σετ.<br>Συμπληρώστε την περιγραφή του και πατήστε το <b>«Εντάξει»</b>για να συνεχίσετε<br>ή το <b>«Άκυρο»</b> για να ακυρώστε την διαδικασία..."_s,
        .setCreated = u"Δημιουργήθηκε καί Καταγράφηκε επιτυχώς Set με ID: <b>%d</b> και Αριθμό Εγγραφών: <b>%d</b>!"_s,
        .okCaption = u"Εντάξει"_s,
        .cancelCaption = u"Άκυρο"_s,
        .nextForms = {u"Επόμενος"_s, u"Επόμενη"_s, u"Επόμενοι"_s, u"Επόμενες"_s},
        .previousForms = {u"Προηγούμενoς"_s, u"Προηγούμενη"_s, u"Προηγούμενoι"_s, u"Προηγούμενες"_s},
        .currentForms = {u"Tρέχων"_s, u"Τρέχουσα"_s, u"Τρέχον"_s, u"Tρέχων"_s, u"Τρέχουσες"_s, u"Τρέχοντα"_s},
    };
}

// Two of these texts depend on each other: searchEmptyHint tells the user to type <ΚΕΝΟ>, and
// emptyKeyword holds that same word, so they have to change together. Limits are written out as
// words, such as the 4 characters in newPasswordTooShort or the 2 minutes in
// releaseAllLocksQuestion; changing a limit in code does not change what the user reads.
TOxalAdminTexts greekAdminTexts()
{
    // The double backslash in userPropertiesLocked is one backslash on screen, standing between
    // the two menu names. passwordNotStored has a %s for the error text and so has to be formatted
    // before it is shown.
    return {
        .generalSettings = u"Γενικές Ρυθμίσεις"_s,
        .localSettings = u"Τοπικές Ρυθμίσεις"_s,
        .userRole = u"Ρόλος Χειριστών"_s,
        .userRoles = u"Ρόλοι Χειριστών"_s,
        .userPropertiesLocked = u"Δεν επιτρέπεται να αλλάξετε τις ιδιότητες του συγκεκριμένου χειριστή!\rΜπορείτε μόνο να αλλάξετε το Κωδικό Πρόσβασης του μέσω\rτου μενού: [Θέση Εργασίας]\\[Αλλαγή Κωδικού Πρόσβασης]"_s,
        .freeSqlQueries = u"Εκτέλεση (ελεύθερων) SQL Ερωτημάτων"_s,
        .recordSetOperations = u"Λειτουργίες με Set Εγγραφών"_s,
        .switchWindows = u"Εναλλαγή Παραθύρων"_s,
        .closeApplication = u"Κλείσιμο Εφαρμογής"_s,
        .networkState = u"Κατάσταση Δικτύου"_s,
        .instantHelp = u"Άμεση Βοήθεια"_s,
        .reloadHelpTables = u"Επαναφόρτωση Βοηθητικών Πινάκων"_s,
        .readHelpTablesFromServer = u"Ανάγνωση Βοηθητικών πινάκων από τον Server"_s,
        .localSettingsFolder = u"Φάκελος Τοπικών Ρυθμίσεων"_s,
        .temporaryFilesFolder = u"Φάκελος Προσωρινών Αρχείων"_s,
        .excelTemplatesFolder = u"Φάκελος Προτύπων Excel"_s,
        .userName = u"Διακριτικό"_s,
        .password = u"Κωδικός Πρόσβασης"_s,
        .allFiles = u"Όλα τα Αρχεία"_s,
        .files = u"Αρχεία"_s,
        .textFiles = u"Kειμένου"_s,
        .byPreviousChoices = u"Βάσει Προηγούμενων Επιλογών σας"_s,
        .printer = u"Εκτυπωτής"_s,
        .sorting = u"Tαξινόμηση"_s,
        .emptyField = u"Κενό Πεδίο"_s,
        .nothingSelected = u"Δεν έχετε επιλέξει"_s,
        .wholeTable = u"Όλος ο πίνακας"_s,
        .connectedUsersAndLocks = u"Συνδεδεμένοι Χειριστές & «Κλειδωμένες» Εγγραφές"_s,
        .releaseSelectedLockQuestion = u"Με την επιλογή αυτή ελευθερώνεται η επιλεγμένη εγγραφή.\rΘέλετε να συνεχίσετε;"_s,
        .releaseAllLocksQuestion = u"Με την επιλογή αυτή απελευθερώνονται όλες οι κλειδωμένες (μέχρι πριν 2') εγγραφές.\rΘέλετε να συνεχίσετε;"_s,
        .lockNotReleased = u"Το κλείδωμα δεν μπόρεσε να διαγραφεί..."_s,
        .connectedUsersHeading = u"Οι παρακάτω χρήστες εμφανίζονται ως συνδεδεμένοι <br>με τη βάση:"_s,
        .lockedRecordsHeading = u"Οι παρακάτω εγγραφές εμφανίζονται ως «επεξεργαζόμενες»<br>που διατίθενται μόνο για ανάγνωση:"_s,
        .releaseUserLocksQuestion = u"Με την επιλογή αυτή ελευθερώνονται όλες οι εγγραφές\rπου ο συγκεκριμένος χρήστης έχει δεσμεύσει για επεξεργασία!\rΧρησιμοποιείστε την ενέργεια αυτή μόνο σε ειδικές περιπτώσεις\rκαι αφού ο χρήστης κλείσει όλα τα παράθυρα εγγραφών.\rΠαρατήρηση: Η λανθασμένη χρήση της μπορεί να δημιουργήσει προβλήματα\rΘέλετε να συνεχίσετε;"_s,
        .releaseUserLocksAdministratorsOnly = u"Η μαζική «απελευθέρωση» όλων των εγγραφών ενός χειριστή, επιτρέπεται μόνο σε όσους εκτός από δυνατότητα «απελευθέρωσης» εγγραφών, είναι && Διαχειριστές!<br>Διαφορετικά πρέπει να «απελευθερώσετε» τις εγγραφές που θέλετε μία-μία..."_s,
        .currentPasswordNotAccepted = u"Μη αποδεκτός «Τρέχων Κωδικός Πρόσβασης»"_s,
        .newPasswordsDiffer = u"Οι νέοι κωδικοί πρόσβασης δεν συμφωνούν μεταξύ τους!"_s,
        .newPasswordTooShort = u"Πρέπει ο Nέος Κωδικός Πρόσβασης\rνα έχει μήκος τουλάχιστον 4 χαρ/ρων!"_s,
        .passwordNotStored = u"Σφάλμα:<br>%s<Br> Ο νέος σας Κωδικός Πρόσβασης δεν καταχωρήθηκε!\rΙσχύει ακόμη ο προηγούμενος..."_s,
        .passwordStored = u"Ο νέος σας Κωδικός Πρόσβασης καταχωρήθηκε κανονικά!"_s,
        .noRecordFound = u"Δεν βρέθηκε καμμία εγγραφή!"_s,
        .searchEmptyHint = u"Για αναζήτηση Κενών συμπληρώστε <ΚΕΝΟ>"_s,
        .emptyKeyword = u"ΚΕΝΟ"_s,
        .checkedPlural = u"Τσεκαρισμένα"_s,
        .checkedSingular = u"Τσεκαρισμένο"_s,
        .uncheckedPlural = u"Ατσεκάριστα"_s,
        .uncheckedSingular = u"Ατσεκάριστο"_s,
    };
}

// None of these texts holds a placeholder or markup, so a new wording has no argument list to
// match.
TOxalPromptTexts greekPromptTexts()
{
    return {
        .define = u"Ορίστε"_s,
        .definition = u"Ορισμός"_s,
        .choose = u"Επιλέγξτε"_s,
        .choice = u"Επιλογή"_s,
        .please = u"Παρακαλώ"_s,
        .date = u"Ημερομηνία"_s,
        .fillRequiredFields = u"Συμπληρώστε τα Απαραίτητα Πεδία"_s,
        .insertingUser = u"Χειριστής Εισαγωγής"_s,
        .lastUpdatingUser = u"Χειρ.Τελ.Ενημέρωσης"_s,
        .inserted = u"Εισαγωγή"_s,
        .lastUpdate = u"Τελ.Ενημέρωση"_s,
        .lastUpdateByApplication = u"Τελ.Ενημ.(Εφαρμ)"_s,
        .lastUpdateFromWeb = u"Τελ.Ενημ.(Web)"_s,
        .total = u"Σύνολο"_s,
    };
}

// The two questions about checked records take the number checked first and the total second: with
// 3 and 10 the text asks about 3 records out of a total of 10. Both are %d, so swapped arguments
// would compile and show the wrong numbers.
TOxalRecSetTexts greekRecSetTexts()
{
    // setCreatedInformation takes a string and three integers: the name, the ID and the two counts
    // around the slash. setInformationLine takes an integer, two strings, two integers and a last
    // string on a line of its own. The & in inSameSet marks the shortcut letter where the text is
    // used as a button caption.
    return {
        .executionError = u"Σφάλμα κατά την Εκτέλεση!"_s,
        .setUpdateError = u"Σφάλμα κατά την Ενημέρωση του Set!"_s,
        .searchError = u"Σφάλμα κατά την Αναζήτηση!"_s,
        .nothingChecked = u"Δεν έχετε τσεκάρει καμμία εγγραφή!"_s,
        .cannotRemoveAll = u"Δεν μπορείτε να αφαιρέσετε ΟΛΕΣ τις εγγραφές!"_s,
        .pointlessToKeepAll = u"Δεν έχει νόημα να κρατήσετε ΟΛΕΣ τις εγγραφές!"_s,
        .removeCheckedQuestion = u"Θέλετε να αφαιρέσετε τις <b>%d</b> τσεκαρισμένες εγγραφές;<br>(από Σύνολο: <b>%d</b>)"_s,
        .keepCheckedQuestion = u"Θέλετε να κρατήσετε μόνο τις <b>%d</b> τσεκαρισμένες εγγραφές;<br>(από Σύνολο: <b>%d</b>)"_s,
        .removeInPlaceOrNewSet = u"Θέλετε οι εγγραφές να αφαιρεθούν απο το τρέχον Set<br>ή να δημιουργηθεί ένα νέο αφήνοντας το αρχικό ανέπαφο;"_s,
        .removeUncheckedInPlaceOrNewSet = u"Θέλετε οι μη τσεκαρισμένες εγγραφές να αφαιρεθούν από το τρέχον Set<br>ή να δημιουργηθεί ένα νέο αφήνοντας το αρχικό ανέπαφο;"_s,
        .inSameSet = u"στό &Ίδιο"_s,
        .setCreatedInformation = u"Δημιουργήθηκε το Set<br>«%s»<br>μέ ID %d και %d/%d εγγραφές"_s,
        .newSetName = u"Όνομα Νέου Set Εγγραφών"_s,
        .maximumLength255 = u"Μέγιστο Μήκος: 255 χαρ/ρες"_s,
        .setInformationLine = u"ID: %d Κάτοχος: %s Δημ: %s\rΕγγραφές: %d/%d\r%s"_s,
        .storeRecordSet = u"Καταγραφή Set Εγγραφών"_s,
    };
}

// maximumTreeDepth names the limit of 5 levels in the text itself, so it has to be edited when the
// limit changes. nodeInUseDetails ends with a colon and expects the details to follow it.
// hierarchicalCode has the same wording as the member of that name in the common group; the two
// are separate strings, and a change to one does not reach the other.
TOxalTreeTexts greekTreeTexts()
{
    return {
        .reservedRecordNoDelete = u"Η συγκεκριμένη εγγραφή ανήκει στις δεσμευμένες απο την εφαρμογή!\rΔεν επιτρέπεται η διαγραφή!"_s,
        .cannotDeleteUsedNode = u"Δεν μπορείτε να διαγράψετε Κόμβο που χρησιμοποιείται!"_s,
        .nodeInUseDetails = u"Ο συγκεκριμένος κόμβος ΔΕΝ ΜΠΟΡΕΙ να διαγραφεί γιατί χρησιμοποιείται!<br>Αναλυτικά:"_s,
        .confirmDeleteNode = u"Είσθε σίγουροι για τη Διαγραφή\rτου επιλεγμένου κόμβου;"_s,
        .cannotDeleteParentNode = u"Δεν μπορείτε να διαγράψετε Κόμβο «Πατέρα»!"_s,
        .cannotMoveParentNode = u"Δεν μπορείτε να μετακινήσετε Κόμβο «Πατέρα»!"_s,
        .categoryHasRecords = u"Δεν επιτρέπεται η διαγραφή της συγκ/νης κατηγορίας!\rΥπάρχουν αντιστοιχημένες Εγγραφές!"_s,
        .emptyCategoryDescription = u"Κενή Περιγραφή Κατηγορίας δεν έχει νόημα...!"_s,
        .maximumTreeDepth = u"Το μέγιστο βάθος του «δένδρου» είναι 5 επίπεδα!"_s,
        .treeWriteFailedRefresh = u"Η αλλαγή δεν μπόρεσε να καταγραφεί στη βάση!\rΘα ακολουθήσει Ανανέωση του δένδρου απο τη βάση!"_s,
        .emptyHierarchyCode = u"Εσωτερικό Σφάλμα: Κενός Κωδικός Ιεράρχησης"_s,
        .unsavedChangesOnClose = u"Υφίστανται ακαταχώρητες μεταβολές!\rΑν κλείσετε το παράθυρο τώρα, οι μεταβολές θα χαθούν!"_s,
        .nodeCannotMove = u"Δεν επιτρέπεται η μετακίνηση του συγκεκριμένου κόμβου"_s,
        .recordNotYetStored = u"Η εγγραφή δεν έχει ακόμη καταχωρηθεί<br>ή έχει καταχωρηθεί αλλά δεν έχει ανανεωθεί απο την βάση!"_s,
        .hierarchicalCode = u"Ιεραρχικός Κωδικός"_s,
        .searchKeyNotNumber = u"Το κλειδί αναζήτησης δεν είναι αριθμός ώς όφειλε!"_s,
        .shortCode = u"Κωδ.Σύντμησης"_s,
    };
}

// theFolder and doesNotExist are the beginning and the end of one sentence, with room for a folder
// name between them. synonymChoicesExplanation begins with <br>, which lets it follow another text
// directly, and it quotes the captions chooseFirstSynonym and showAllSynonyms word for word.
// Renaming either choice means changing the explanation as well, or it would describe a choice the
// user cannot find.
TOxalMissingFileTexts greekMissingFileTexts()
{
    // fileNotAtExpectedPlace takes two strings, the file name and then the place where it was
    // expected. The other patterns in this group take one string each.
    return {
        .theFolder = u"Ο Κατάλογος"_s,
        .doesNotExist = u"δεν υπάρχει"_s,
        .declaredFolderMissing = u"Ο κατάλογος<br><b>%s</b><br>στον οποίο είναι δηλωμένο το αρχείο δεν υπάρχει!<br>Αυτό πιθανότατα οφείλεται σε μετονομασία του ή μεταφορά του σε άλλη θέση.<br>Θέλετε να επιχειρηθεί η αναζήτηση του αρχείου μεταξύ των δηλωμένων καταλόγων;<br><FONT color=\"#DD0000\">(Παρατήρηση: Λάβετε υπόψιν την περίπτωση να υπάρχουν πάνω απο 1 συνώνυμα αρχεία σε διαφορετικούς καταλόγους)</FONT>"_s,
        .synonymChoicesExplanation = u"<br><FONT color=\"#0000AE\">Σημασία Επιλογών:<br><b>Επιλογή 1ου Συνωνύμου:</b> Η αναζήτηση σταματά μόλις βρεθεί ένα αρχείο με το αναζητούμενο Όνομα!<br><b>Εμφάνιση Όλων των Συνωνύμων</b>: Σαρώνεται το σύνολο των φακέλων/υποφακέλων. Αν βρεθούν πάνω από ένα συνώνυμα αρχεία,<br> εμφανίζεται λίστα τους για να επιλέξετε!</font>"_s,
        .fileNotInDeclaredFolders = u"Το Αρχείο: <b>%s</b><br>δεν βρέθηκε σε καμμία απο τις δηλωμένες στην Εφαρμογή περιοχές του δίσκου ή δικτύου σας!<br>Αυτό μπορεί να οφείλεται<br>α) σε αλλαγη του ονόματος του αρχείου ή και διαγραφή του, απευθείας απο τα Windows εκτός της εφαρμογής<br>β) σε μετακίνηση του σε κατάλογο ΕΚΤΟΣ των δηλωμένων στην εφαρμογή<br>Ελέγξτε το όνομα αρχείου και τη θέση του χρησιμοποιώντας και την Αναζήτηση Αρχείων των Windows!"_s,
        .fileNotAtExpectedPlace = u"Το Αρχείο: <b>%s</b><br>δεν βρέθηκε στην αναμενόμενη θέση:<br><b>%s</b>!<br>Αυτό μπορεί να οφείλεται<br>α) σε αλλαγη του ονόματος του αρχείου ή και διαγραφή του, απευθείας απο τα Windows εκτός της εφαρμογής<br>β) σε μετακίνηση του σε άλλον κατάλογο.<br>Θέλετε να επιχειρηθεί η αναζήτηση του αρχείου μεταξύ των δηλωμένων καταλόγων;<br><FONT color=\"#DD0000\">(Παρατήρηση: Λάβετε υπόψιν την περίπτωση να υπάρχουν πάνω απο 1 συνώνυμα αρχεία σε διαφορετικούς καταλόγους)</FONT>"_s,
        .chooseFirstSynonym = u"Επιλογή 1ου Συνωνύμου"_s,
        .showAllSynonyms = u"Εμφάνιση Όλων των Συνωνύμων"_s,
        .onlyFileNameStored = u"Στην βάση βρίσκεται καταχωρημένο μόνο το κυρίως όνομα του αρχείου: <b>%s</b><br>χωρίς την θέση που βρίσκεται στο σύστημα σας...<br>Θέλετε να επιχειρηθεί η αναζήτηση του μεταξύ των δηλωμένων καταλόγων;<br><FONT color=\"#DD0000\">(Παρατήρηση: Λάβετε υπόψιν την περίπτωση να υπάρχουν πάνω απο 1 συνώνυμα αρχεία σε διαφορετικούς καταλόγους)</FONT>"_s,
    };
}

// The blank at the end of newRoleRecord and roleCard separates them from whatever is appended;
// trimming them would run the words together.
TOxalRoleTexts greekRoleTexts()
{
    return {
        .newRoleRecord = u"Νέα Εγγραφή Ρόλου "_s,
        .roleCard = u"Κάρτα Ρόλου: "_s,
        .roleHasNoRights = u"Δεν έχουν ορισθεί δικαιώματα για τον Ρόλο!"_s,
        .roleReserved = u"Ο συγκεκριμένος Ρόλος είναι δεσμευμένος από το σύστημα\rκαι δεν επιτρέπεται η διαγραφή του!"_s,
    };
}

// newUserCard, userCaption and replaceWithRoleSettings end in a blank so that a name can follow
// directly. nameAndPasswordLength states the permitted lengths, 4 to 15 for the user name and 4 to
// 32 for the password, as plain text, so it has to be kept in step with the code that checks them.
TOxalUserTexts greekUserTexts()
{
    return {
        .userAdministration = u"Διαχείριση Χειριστών Εφαρμογής"_s,
        .newUserCard = u"Κάρτα Νέου Χειριστή "_s,
        .userCaption = u"Χειριστής: "_s,
        .replaceWithRoleSettings = u"Είσθε σίγουροι ότι θέλετε την αντικατάσταση\rτων όποιων ρυθμίσεων με αυτές του ρόλου: "_s,
        .recordCannotBeDeleted = u"Η συγκεκριμένη εγγραφή δεν μπορεί να διαγραφεί!"_s,
        .passwordsDiffer = u"Ο Κωδικός Πρόσβασης είναι διαφορετικά συμπληρωμένος στα 2 πεδία!"_s,
        .nameAndPasswordLength = u"Διακριτικό και ο Κωδικός Πρόσβασης\rπρέπει να έχουν μήκος από 4-15 και 4-32 χαρακτήρες ή ψηφία αντίστοιχα"_s,
        .fullNameInUse = u"To Ονοματεπώνυμο που δώσατε χρησιμοποιείται ήδη!\rΣυμπληρώστε κάποιο άλλο && ξαναδοκιμάστε!"_s,
        .roleRequired = u"Μη Ορισθείς Ρόλος:\rΕίναι υποχρεωτική η επιλογή κάποιου ρόλου για τον Χειριστή!"_s,
        .chooseDepartment = u"Επιλογή Τμήματος για τον Χειριστή!"_s,
    };
}

// The first eight texts are complete captions. The nouns after them, from week to workday, are
// second halves that the caption functions put after a form of "next", "previous" or "current";
// months follows a number, as in "3 μήνες". Changing a noun to one of another gender means
// choosing another form index in those functions too.
TOxalPeriodTexts greekPeriodTexts()
{
    return {
        .today = u"Σήμερα"_s,
        .todayAndTomorrow = u"Σήμερα και Αύριο"_s,
        .todayAndNext2Days = u"Σήμερα και Επόμενο διήμερο"_s,
        .todayAndNext3Days = u"Σήμερα και Επόμενο τριήμερο"_s,
        .todayToEndOfWeek = u"Σήμερα και μέχρι τέλος της εβδομάδος"_s,
        .todayToEndOfMonth = u"Σήμερα και μέχρι τέλος του μηνός"_s,
        .todayAndNext15Days = u"Σήμερα και επόμενο 15νθήμερο"_s,
        .todayAndNext30Days = u"Σήμερα και επόμενο 30ήμερο"_s,
        .week = u"εβδομάδα"_s,
        .month = u"μήνα"_s,
        .year = u"έτος"_s,
        .months = u"μήνες"_s,
        .day = u"ημέρα"_s,
        .workday = u"Εργάσιμη"_s,
        .calendarChoice = u"Επιλογή από Ημερολόγιο"_s,
        .startupSettingsChoice = u"Σύμφωνα με τις Ρυθμίσεις Εκκίνησης"_s,
    };
}

// The name lists are read by position. monthNames and shortMonthNames start with January at index
// 0, so QDate::month() needs 1 subtracted. shortDayNames starts with Sunday, whereas
// QDate::dayOfWeek() counts from Monday as 1 to Sunday as 7; dayOfWeek() % 7 gives the matching
// index, 0 for Sunday and 1 for Monday.
TOxalDateControlTexts greekDateControlTexts()
{
    // The five rangeDescriptionFormats do not all take the same arguments. The third one, at index
    // 2, has a second coloured part at each end of the range and needs twelve strings; the other
    // four need eight. Code that formats them has to choose its argument list by the same index,
    // because a missing argument for %s is undefined behaviour in printf-style formatting.
    return {
        .toggleByClick = u"Εναλλαγή με Click"_s,
        .fromStart = u"Εξ'Αρχής"_s,
        .toEnd = u"μέχρι Τέλους"_s,
        .periodMenuHint = u"Κάντε κλικ εδώ για να επιλέξετε\rμεταξύ προκαθορισμένων χρονικών διαστημάτων..."_s,
        .fromCaption = u"Από"_s,
        .toCaption = u"Έως"_s,
        .expectedDateCaption = u"Αναμενόμενη Ημερομηνία"_s,
        .selectAll = u"Επιλογή Όλων"_s,
        .deselectAll = u"Απο-Επιλογή Όλων"_s,
        .selectInBetween = u"Επιλογή Ενδιάμεσων"_s,
        .allBracketed = u"[Ολα]"_s,
        .noSelection = u"Καμμία Επιλογή"_s,
        .invalidNewValues = u"Μη αποδεκτή/ές νέα/ες τιμή/ές"_s,
        .isWord = u"είναι"_s,
        .rangeModeColourWords = {u"Κόκκινο"_s, u"Πράσινο"_s, u"Μαύρο"_s},
        .monthNames = {u"Ιανουάριος"_s, u"Φεβρουάριος"_s, u"Μάρτιος"_s, u"Απρίλιος"_s, u"Μάϊος"_s, u"Ιούνιος"_s, u"Ιούλιος"_s, u"Αύγουστος"_s, u"Σεπτέμβριος"_s, u"Οκτώβριος"_s, u"Νοέμβριος"_s, u"Δεκέμβριος"_s},
        .shortMonthNames = {u"Ιαν"_s, u"Φεβ"_s, u"Μαρ"_s, u"Απρ"_s, u"Μάϊ"_s, u"Ιούν"_s, u"Ιούλ"_s, u"Αύγ"_s, u"Σεπ"_s, u"Οκτ"_s, u"Νοέ"_s, u"Δεκ"_s},
        .shortDayNames = {u"Κυ"_s, u"Δε"_s, u"Τρ"_s, u"Τε"_s, u"Πε"_s, u"Πα"_s, u"Σα"_s},
        .searchModeCaptions = {u"Αναζητούμενη Τιμή: <ΚΕΝΗ>"_s, u"Αναζητούμενη Τιμή: <Μεταξύ των 2 ορίων (συμπεριλαμβανομένων)>"_s, u"Αναζητούμενη Τιμή: <Eκτός των 2 ορίων>"_s},
        .rangeDescriptionFormats = {u" Από: «%s<FONT color=\"%s\"> %s </FONT>%s» έως: «%s<FONT color=\"%s\"> %s </FONT>%s»"_s, u" Από: «%s<FONT color=\"%s\"> %s </FONT>%s» έως: «%s<FONT color=\"%s\"> %s </FONT>%s»"_s, u" Από: «%s<FONT color=\"%s\"> %s </FONT><FONT color=\"%s\">%s</FONT> %s» έως: «%s<FONT color=\"%s\"> %s </FONT><FONT color=\"%s\">%s</FONT> %s»"_s, u" Από: «%s<FONT color=\"%s\"> %s </FONT>%s» έως: «%s<FONT color=\"%s\"> %s </FONT>%s»"_s, u" Από: «%s<FONT color=\"%s\"> %s </FONT>%s» έως: «%s<FONT color=\"%s\"> %s </FONT>%s»"_s},
    };
}

TOxalAlarmTexts greekAlarmTexts()
{
    // The opening sentence is kept once, so the three alarm texts cannot drift apart. Two of them
    // add a second line after \r that tells whether the alarms were found at the start of the
    // application or later.
    const QString found = u"Ο αριθμός των ειδοποιήσεων (μέ ώρα) που ανιχνεύθηκαν"_s;
    return {
        .foundCount = found,
        .foundAtStart = found + u"\rκατά την έναρξη της εφαρμογής"_s,
        .foundLater = found + u"\rμετά την έναρξη της εφαρμογής"_s,
    };
}

// Has an English counterpart below, so a new member has to be filled in both builders; one left
// out would give an empty title in that language without a compile error.
TOxalUDFTexts greekUDFTexts()
{
    return {
        .title = u"Οριζόμενα Πεδία"_s,
        .initialTitleColumn = u"Αρχικός Τίτλος"_s,
        .fillNeededColumn = u"Υποχρ/κή Συμπλ/ση"_s,
        .dbFieldColumn = u"Πεδίο Βάσης"_s,
        .scriptsAction = u"Μεταβολή Script Εφαρμογής"_s,
    };
}

// Used when OxalLib2_Init_UDFTexts is called with language 2. It is the one builder here that is
// not Greek.
TOxalUDFTexts englishUDFTexts()
{
    return {
        .title = u"User Defined Fields"_s,
        .initialTitleColumn = u"Initial Title"_s,
        .fillNeededColumn = u"Fill Needed"_s,
        .dbFieldColumn = u"Db FieldName"_s,
        .scriptsAction = u"Show/Edit Applications's Scripts"_s,
    };
}

// Decides for fillGroup and SetCommonTextsLanguage whether a number is accepted, not which texts
// it selects. Accepting a third number here would make those setters load Greek for it, while
// OxalLib2_Init_UDFTexts, which compares the numbers itself, would still ignore it.
bool isKnownLanguage(int language)
{
    return language == 1 || language == 2;
}

// Takes the builder as a function pointer and runs it only after the number is accepted, so a
// rejected number leaves the group as it was. Texts is deduced from the group and from the
// builder's return type; pairing a group with the builder of another one therefore does not
// compile. The assignment replaces the whole struct, including texts that were changed singly
// since the last load.
template <class Texts>
void fillGroup(Texts &group, int language, Texts (*greekTexts)())
{
    if (isKnownLanguage(language))
        group = greekTexts();
}

QString joined(const QString &first, const QString &second)
{
    return first + u' ' + second;
}

// Tags x03 to x06 count months: 2, 3, 4 or 6 of them.
QString monthsCaption(const QString &word, int tag)
{
    static constexpr int counts[] = {2, 3, 4, 6};
    // The last two digits less 3 give the index: tag 304 leaves 4, which gives index 1 and the
    // count 3, so the caption is "Επόμενοι 3 μήνες". A tag that does not end in 03 to 06 would
    // read outside the array, and nothing here checks it; the case labels of the two callers let
    // no other tag through.
    const int count = counts[tag % 100 - 3];
    return word + u' ' + QString::number(count) + u' ' + Oxal_Texts.period.months;
}

// Serves both the "previous" and the "next" captions. The caller has already used the hundreds of
// the tag to choose the forms, so only the remainder matters here: 201 and 301 both mean a week
// and differ just in the word before it.
QString relativePeriodCaption(const std::array<QString, 4> &forms, int tag)
{
    const TOxalPeriodTexts &period = Oxal_Texts.period;
    const QString &masculine = forms[0];
    const QString &feminine = forms[1];
    switch (tag % 100) {
    case 1: return joined(feminine, period.week);
    case 2: return joined(masculine, period.month);
    // Index 2 is the masculine plural, which agrees with "μήνες"; the singular forms at 0 and 1
    // would not fit a count of two or more.
    case 3: case 4: case 5: case 6: return monthsCaption(forms[2], tag);
    case 7: return joined(masculine, period.year);
    }
    // Oxal_PeriodMenuCaption passes only 201 to 207 and 301 to 307, whose remainders 1 to 7 all
    // have a case above. Any other remainder would give an empty caption.
    return {};
}

// Kept apart from relativePeriodCaption because currentForms has six entries in another order. The
// array sizes are part of the types, so the six forms cannot be passed to the four-form function
// by mistake.
QString currentPeriodCaption(int tag)
{
    const TOxalPeriodTexts &period = Oxal_Texts.period;
    const std::array<QString, 6> &current = Oxal_Texts.common.currentForms;
    // Compares the whole tag, not its remainder, as one block of hundreds is handled here: 101
    // gives "Τρέχουσα εβδομάδα".
    switch (tag) {
    case 101: return joined(current[1], period.week);
    case 102: return joined(current[0], period.month);
    case 103: case 104: case 105: case 106: return monthsCaption(current[3], tag);
    case 107: return joined(current[0], period.year);
    }
    return {};
}

} // namespace

// The groups are given by position and must stand in the order in which TOxalFrameworkTexts
// declares them; as each builder returns its own type, a swapped pair does not compile. The object
// is filled at run time before main(), and the order among static objects of different source
// files is not fixed. A constructor of a static object elsewhere must therefore not read these
// texts. The message captions are not set at this point; SetCommonTextsLanguage does that.
TOxalFrameworkTexts Oxal_Texts{
    greekCommonTexts(), greekAdminTexts(), greekPromptTexts(), greekRecSetTexts(),
    greekTreeTexts(), greekMissingFileTexts(), greekRoleTexts(), greekUserTexts(),
    greekPeriodTexts(), greekDateControlTexts(), greekAlarmTexts(), greekUDFTexts(),
};

// Does the work of fillGroup by hand because this group has a follow-up: the captions for OK and
// Cancel are also handed to the message hook. Replacing the common group by a plain assignment
// elsewhere would leave those two captions behind.
void SetCommonTextsLanguage(int language)
{
    // Returning here keeps the captions of the message hook unchanged as well, so they still agree
    // with the group.
    if (!isKnownLanguage(language))
        return;
    Oxal_Texts.common = greekCommonTexts();
    // Has to come after the assignment of the group, since both captions are read from it; done
    // earlier, they would carry the wording of the previous load.
    Oxal_MsgOKCaption() = Oxal_Texts.common.okCaption;
    Oxal_MsgCancelCaption() = Oxal_Texts.common.cancelCaption;
}

// Like the setters after it, replaces one group and touches no other, so a single group can be
// reloaded without losing changes made to the rest. Text already shown on screen does not change
// by itself; it has to be read from Oxal_Texts again.
void SetAdminTextsLanguage(int language) { fillGroup(Oxal_Texts.admin, language, greekAdminTexts); }
void SetPromptTextsLanguage(int language) { fillGroup(Oxal_Texts.prompt, language, greekPromptTexts); }
void SetRecSetTextsLanguage(int language) { fillGroup(Oxal_Texts.recSet, language, greekRecSetTexts); }
void SetTreeTextsLanguage(int language) { fillGroup(Oxal_Texts.tree, language, greekTreeTexts); }
void SetMissingFileTextsLanguage(int language) { fillGroup(Oxal_Texts.missingFile, language, greekMissingFileTexts); }
void SetRoleTextsLanguage(int language) { fillGroup(Oxal_Texts.role, language, greekRoleTexts); }
void SetUserTextsLanguage(int language) { fillGroup(Oxal_Texts.user, language, greekUserTexts); }
void SetPeriodTextsLanguage(int language) { fillGroup(Oxal_Texts.period, language, greekPeriodTexts); }
// Not called by SetFrameworkTextsLanguage, so a change of language for the date controls needs a
// call of its own.
void SetDateControlsTextsLanguage(int language) { fillGroup(Oxal_Texts.dateControls, language, greekDateControlTexts); }

void OxalLib2_Init_AlarmTexts(int language) { fillGroup(Oxal_Texts.alarm, language, greekAlarmTexts); }

// Chooses between two builders and so cannot use fillGroup, which takes one. Numbers other than 1
// and 2 keep the present titles, as in the other setters.
void OxalLib2_Init_UDFTexts(int language)
{
    if (language == 1)
        Oxal_Texts.udf = greekUDFTexts();
    else if (language == 2)
        Oxal_Texts.udf = englishUDFTexts();
}

// Loads nine of the twelve groups. The date controls, the alarm texts and the user-defined field
// titles are left out and have to be set through their own functions; English titles, for
// instance, appear only after OxalLib2_Init_UDFTexts(2). The calls write to separate groups, so
// their order does not matter. With an unknown number each of them returns without a change.
void SetFrameworkTextsLanguage(int language)
{
    SetCommonTextsLanguage(language);
    SetAdminTextsLanguage(language);
    SetPromptTextsLanguage(language);
    SetRecSetTextsLanguage(language);
    SetTreeTextsLanguage(language);
    SetMissingFileTextsLanguage(language);
    SetRoleTextsLanguage(language);
    SetUserTextsLanguage(language);
    SetPeriodTextsLanguage(language);
}

// The texts are Greek already from the initialisation of Oxal_Texts, but this call also sets the
// OK and Cancel captions of the message hook, which that initialisation does not do. Called again
// later, it puts back the built-in wording of ten groups and leaves the alarm and user-defined
// field texts as they are.
void Oxal_InitFrameworkTexts()
{
    SetFrameworkTextsLanguage(1);
    SetDateControlsTextsLanguage(1);
}

// From 101 on the tag is built from two parts: the hundreds choose current, previous or next, and
// the last two digits choose the span, from 01 for a week to 07 for a year. Tag 301 thus gives
// "Επόμενη εβδομάδα". The smaller and the negative tags stand for fixed captions. The result is a
// separate string, so a menu has to ask again after the language changes.
QString Oxal_PeriodMenuCaption(int tag)
{
    const TOxalPeriodTexts &period = Oxal_Texts.period;
    const TOxalCommonTexts &common = Oxal_Texts.common;
    // Handles the tags that follow no scheme. 151 and 152 share the hundreds of the "current"
    // captions yet belong to "previous"; they lie outside 101 to 107, so the range tests below do
    // not claim them.
    switch (tag) {
    case -2: return period.calendarChoice;
    case -1: return period.startupSettingsChoice;
    case 21: return period.today;
    case 22: return period.todayAndTomorrow;
    case 23: return period.todayAndNext2Days;
    case 24: return period.todayAndNext3Days;
    case 41: return period.todayToEndOfWeek;
    case 51: return period.todayToEndOfMonth;
    case 61: return period.todayAndNext15Days;
    case 62: return period.todayAndNext30Days;
    // Index 1 is the feminine form, which both "ημέρα" and "Εργάσιμη" need: 151 gives "Προηγούμενη
    // ημέρα".
    case 151: return joined(common.previousForms[1], period.day);
    case 152: return joined(common.previousForms[1], period.workday);
    }
    // The three ranges end at 07 because the helpers know no longer span. Widening one of them
    // also needs a new case in the helper, or the added tags come back empty.
    if (tag >= 101 && tag <= 107)
        return currentPeriodCaption(tag);
    if (tag >= 201 && tag <= 207)
        return relativePeriodCaption(common.previousForms, tag);
    if (tag >= 301 && tag <= 307)
        return relativePeriodCaption(common.nextForms, tag);
    // Tags in the gaps, such as 108 or 200, end here with an empty caption, which a caller can
    // test with isEmpty().
    return {};
}
