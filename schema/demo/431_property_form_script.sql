-- The office's form script of the property card: a dialog that edits the
-- creditor's eight classification values of the property, or the six items
-- of the focused encumbrance, and applies them to the card. The free text of
-- the classification memo is kept after the tags.
insert into T_RT_SCRIPTS (RSCR_ID, RSCR_CATEG, RSCR_CODE, RSCR_DESCR, RSCR_LANG, RSCR_MEMO) values (37061, 100636, 'DEFAULT', 'Κατηγοριοποίηση Corvane ιδιοκτησίας', 1,
'function AddCaption(F: TForm; ATop: Integer; ACaption: string): TLabel;
begin
  Result := TLabel.Create(F);
  Result.Parent := F;
  Result.Caption := ACaption;
  Result.Left := 8;
  Result.Top := ATop + 4;
end;

function AddChoice(F: TForm; ATop: Integer; ACaption: string; L: TCorvaneCodeList; AValue: Integer): TComboBox;
var I: Integer;
begin
  AddCaption(F, ATop, ACaption);
  Result := TComboBox.Create(F);
  Result.Parent := F;
  Result.Left := 170;
  Result.Top := ATop;
  Result.Width := 480;
  Result.Items.Assign(L);
  Result.ItemIndex := 0;
  for I := 0 to L.Count - 1 do
    if L.Objects[I] = AValue then
      Result.ItemIndex := I;
end;

function AddText(F: TForm; ATop: Integer; ACaption, AValue: string): TEdit;
begin
  AddCaption(F, ATop, ACaption);
  Result := TEdit.Create(F);
  Result.Parent := F;
  Result.Left := 170;
  Result.Top := ATop;
  Result.Width := 480;
  Result.Text := AValue;
end;

function NewDialog(ACaption: string; AHeight: Integer): TForm;
var B: TButton;
begin
  Result := TForm.Create(nil);
  Result.Caption := ACaption;
  Result.Left := FormLeft;
  Result.Top := FormTop;
  Result.Width := 670;
  Result.Height := AHeight;
  B := TButton.Create(Result);
  B.Parent := Result;
  B.Caption := ''&Εφαρμογή'';
  B.ModalResult := 1;
  B.Left := 470;
  B.Top := AHeight - 70;
  B := TButton.Create(Result);
  B.Parent := Result;
  B.Caption := ''Ά&κυρο'';
  B.ModalResult := 2;
  B.Cancel := True;
  B.Left := 570;
  B.Top := AHeight - 70;
end;

function CodeOf(L: TCorvaneCodeList; C: TComboBox): Integer;
begin
  Result := 0;
  if C.ItemIndex >= 0 then
    Result := L.Objects[C.ItemIndex];
end;

procedure EditProperty;
var F: TForm; P: TCorvanePlus_Prop_Class; M: string;
    C1, C2, C3, C4, C5, C6, C7, C8: TComboBox;
begin
  P := CorvanePlus_PropObj;
  F := NewDialog(''Κατηγοριοποίηση Corvane'', 380);
  try
    C1 := AddChoice(F, 8, ''Είδος Ακινήτου:'', P.EidosAkinitou, P.EidosAkinV);
    C2 := AddChoice(F, 40, ''Νομός:'', P.Nomoi, P.NomosV);
    C3 := AddChoice(F, 72, ''Κάλυμμα:'', P.Kalymata, P.KalimaV);
    C4 := AddChoice(F, 104, ''Χρήση:'', P.Xrisi, P.XrisiV);
    C5 := AddChoice(F, 136, ''Αναλυτική Χρήση:'', P.AnalXrisis, P.AnalXrisisV);
    C6 := AddChoice(F, 168, ''Κυριότητα:'', P.Kyriotita, P.KyrioV);
    C7 := AddChoice(F, 200, ''Γεωγρ. Περιοχή:'', P.GeoPeri, P.GeoPeriV);
    C8 := AddChoice(F, 232, ''Κατηγορία:'', P.RealEstateCateg, P.RealEstateCategV);
    if F.ShowModal = 1 then
    begin
      P.EidosAkinV := CodeOf(P.EidosAkinitou, C1);
      P.NomosV := CodeOf(P.Nomoi, C2);
      P.KalimaV := CodeOf(P.Kalymata, C3);
      P.XrisiV := CodeOf(P.Xrisi, C4);
      P.AnalXrisisV := CodeOf(P.AnalXrisis, C5);
      P.KyrioV := CodeOf(P.Kyriotita, C6);
      P.GeoPeriV := CodeOf(P.GeoPeri, C7);
      P.RealEstateCategV := CodeOf(P.RealEstateCateg, C8);
      if not P.IsValid(M) then
        ShowMessage(M);
      P.EnCodeToText(True);
      if P.RestText <> '''' then
        P.ClassText := P.ClassText + #13 + P.RestText;
      TVell_APropertyF(HOSTFORM_ADDR).Apply_APROP_Changes;
    end;
  finally
    F.Free;
  end;
end;

procedure EditEncumbrance;
var F: TForm; B: TCorvanePlus_Baros_Class;
    E1, E2, E4, E5, E6: TEdit; C3: TComboBox; I: Integer;
begin
  B := CorvanePlus_barosObj;
  F := NewDialog(''Στοιχεία Βάρους για Corvane'', 300);
  try
    E1 := AddText(F, 8, ''Δικαστήριο:'', B.DikastName);
    E2 := AddText(F, 40, ''Απόφαση:'', B.DikastApof);
    C3 := AddChoice(F, 72, ''Τράπεζα:'', B.banksList, StrToIntDef(B.BankCode, 0));
    E4 := AddText(F, 104, ''Είδος:'', B.PlusKind);
    E5 := AddText(F, 136, ''Υπέρ:'', B.PlusInFavorPers);
    E6 := AddText(F, 168, ''Κατηγορία:'', B.PlusCateg);
    if F.ShowModal = 1 then
    begin
      B.DikastName := E1.Text;
      B.DikastApof := E2.Text;
      I := CodeOf(B.banksList, C3);
      if I > 0 then
        B.BankCode := IntToStr(I)
      else
        B.BankCode := '''';
      B.PlusKind := E4.Text;
      B.PlusInFavorPers := E5.Text;
      B.PlusCateg := E6.Text;
      if not B.IsOk then
        ShowMessage(''Ελλειπής Συμπλήρωση!'');
      B.EnCodeToText(True);
      TVell_APropertyF(HOSTFORM_ADDR).APPLY_ABAROS_CHANGES;
    end;
  finally
    F.Free;
  end;
end;

begin
  if Is4property then
    EditProperty
  else
    EditEncumbrance;
end.');

-- The flat of Αναστασίου Θεόδωρος carries its classification with a free note.
update T_PROPERTIES set PROP_NOTES2 = '<CORVANE_ΕΙΔΟΣ_ΑΚΙΝ>1</CORVANE_ΕΙΔΟΣ_ΑΚΙΝ>' || ascii_char(13) ||
  '<CORVANE_ΝΟΜΟΣ>42</CORVANE_ΝΟΜΟΣ>' || ascii_char(13) || '<CORVANE_ΚΑΛΥΜΑΤΑ>1</CORVANE_ΚΑΛΥΜΑΤΑ>' || ascii_char(13) ||
  '<CORVANE_XΡΗΣΗ>1</CORVANE_XΡΗΣΗ>' || ascii_char(13) || '<CORVANE_ΑΝΑΛ_ΧΡΗΣΗ>1</CORVANE_ΑΝΑΛ_ΧΡΗΣΗ>' || ascii_char(13) ||
  '<CORVANE_ΚΥΡΙΟΤΗΤΑ>1</CORVANE_ΚΥΡΙΟΤΗΤΑ>' || ascii_char(13) || '<CORVANE_ΓΕΩ_ΠΕΡΙΟΧΗ>142</CORVANE_ΓΕΩ_ΠΕΡΙΟΧΗ>' ||
  ascii_char(13) || '<CORVANE_RE_CATEG>2</CORVANE_RE_CATEG>' || ascii_char(13) || 'Εκτίμηση 2024'
  where PROP_ID = 37011;
