-- The office's common script of the action card: a button that fills the
-- remarks with the standard text of a hearing attended, and a check that a
-- hearing (action type 1001, "Δικάσιμος") is not stored without remarks.
insert into T_RT_SCRIPTS (RSCR_ID, RSCR_CATEG, RSCR_CODE, RSCR_DESCR, RSCR_LANG, RSCR_MEMO) values (3, 100529, 'DEFAULT', 'Κοινό σενάριο κάρτας ενέργειας', 1,
'const
  StdMemoButton = ''StdMemoB'';
  StdMemoText = ''Παραστάθηκα στο ακροατήριο. Η υπόθεση συζητήθηκε και κατατέθηκαν προτάσεις.'';
  HearingType = 1001;
  NoRemarksText = ''Η δικάσιμος δεν αποθηκεύεται χωρίς παρατηρήσεις. Συμπληρώστε τι έγινε στο ακροατήριο.'';

procedure RT_Prepare_EnForm;
var B: TButton;
begin
  B := TButton(CreateUserDefControl(''TButton''));
  B.Name := StdMemoButton;
  B.Caption := ''Τυπικό κείμενο'';
end;

function RT_EnFormData_IsOk: Integer;
var Action: TOneEnClassData;
begin
  Result := 1;
  Action := TOneEnCustomF(HOSTFORM_ADDR).BaseEnClass.EData;
  if (Action.En_Categ = HearingType) and (Trim(Action.En_Memo) = '''') then
  begin
    ShowMessage(NoRemarksText);
    Result := 0;
  end;
end;

procedure Called_by_Host(Sender: Integer; AName: string);
begin
  if AName = StdMemoButton then
    TOneEnCustomF(HOSTFORM_ADDR).Apply_Changes(StdMemoText);
end;

begin
end.');
