-- The demo office's holidays: the national and church holidays of Greece for
-- all courts, Saint Demetrius for the courts of Thessaloniki's region, the
-- calendar generated for this year and the next, and a strike of the Athens
-- bar next month.
insert into T_HOLIDAYS_DEF (HOLDEF_DESCR, HOLDEF_DAY, HOLDEF_MONTH, HOLDEF_ISMOBILE, HOLDEF_DAYSOFFSET, HOLDEF_PLACE) values ('Πρωτοχρονιά', 1, 1, 0, 0, 0);
insert into T_HOLIDAYS_DEF (HOLDEF_DESCR, HOLDEF_DAY, HOLDEF_MONTH, HOLDEF_ISMOBILE, HOLDEF_DAYSOFFSET, HOLDEF_PLACE) values ('Θεοφάνεια', 6, 1, 0, 0, 0);
insert into T_HOLIDAYS_DEF (HOLDEF_DESCR, HOLDEF_DAY, HOLDEF_MONTH, HOLDEF_ISMOBILE, HOLDEF_DAYSOFFSET, HOLDEF_PLACE) values ('Ευαγγελισμός της Θεοτόκου', 25, 3, 0, 0, 0);
insert into T_HOLIDAYS_DEF (HOLDEF_DESCR, HOLDEF_DAY, HOLDEF_MONTH, HOLDEF_ISMOBILE, HOLDEF_DAYSOFFSET, HOLDEF_PLACE) values ('Πρωτομαγιά', 1, 5, 0, 0, 0);
insert into T_HOLIDAYS_DEF (HOLDEF_DESCR, HOLDEF_DAY, HOLDEF_MONTH, HOLDEF_ISMOBILE, HOLDEF_DAYSOFFSET, HOLDEF_PLACE) values ('Κοίμηση της Θεοτόκου', 15, 8, 0, 0, 0);
insert into T_HOLIDAYS_DEF (HOLDEF_DESCR, HOLDEF_DAY, HOLDEF_MONTH, HOLDEF_ISMOBILE, HOLDEF_DAYSOFFSET, HOLDEF_PLACE) values ('Επέτειος του Όχι', 28, 10, 0, 0, 0);
insert into T_HOLIDAYS_DEF (HOLDEF_DESCR, HOLDEF_DAY, HOLDEF_MONTH, HOLDEF_ISMOBILE, HOLDEF_DAYSOFFSET, HOLDEF_PLACE) values ('Χριστούγεννα', 25, 12, 0, 0, 0);
insert into T_HOLIDAYS_DEF (HOLDEF_DESCR, HOLDEF_DAY, HOLDEF_MONTH, HOLDEF_ISMOBILE, HOLDEF_DAYSOFFSET, HOLDEF_PLACE) values ('Σύναξη της Θεοτόκου', 26, 12, 0, 0, 0);
insert into T_HOLIDAYS_DEF (HOLDEF_DESCR, HOLDEF_DAY, HOLDEF_MONTH, HOLDEF_ISMOBILE, HOLDEF_DAYSOFFSET, HOLDEF_PLACE) values ('Καθαρά Δευτέρα', 0, 0, 1, -48, 0);
insert into T_HOLIDAYS_DEF (HOLDEF_DESCR, HOLDEF_DAY, HOLDEF_MONTH, HOLDEF_ISMOBILE, HOLDEF_DAYSOFFSET, HOLDEF_PLACE) values ('Μεγάλη Παρασκευή', 0, 0, 1, -2, 0);
insert into T_HOLIDAYS_DEF (HOLDEF_DESCR, HOLDEF_DAY, HOLDEF_MONTH, HOLDEF_ISMOBILE, HOLDEF_DAYSOFFSET, HOLDEF_PLACE) values ('Δευτέρα του Πάσχα', 0, 0, 1, 1, 0);
insert into T_HOLIDAYS_DEF (HOLDEF_DESCR, HOLDEF_DAY, HOLDEF_MONTH, HOLDEF_ISMOBILE, HOLDEF_DAYSOFFSET, HOLDEF_PLACE) values ('Αγίου Πνεύματος', 0, 0, 1, 50, 0);
insert into T_HOLIDAYS_DEF (HOLDEF_DESCR, HOLDEF_DAY, HOLDEF_MONTH, HOLDEF_ISMOBILE, HOLDEF_DAYSOFFSET, HOLDEF_PLACE)
  select 'Αγίου Δημητρίου', 26, 10, 0, 0, VC_ID from T_VARCATEG where VC_CATEG = 1 and VC_PERIG = 'Κεντρική Μακεδονία';

-- The holiday tables' columns in the field dictionary, for the two windows' grids.
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (1101, 'HOLDEF_ID', 'T_HOLIDAYS_DEF', 0, 2, 0, 'Κωδικός');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (1102, 'HOLDEF_DESCR', 'T_HOLIDAYS_DEF', 0, 1, 0, 'Περιγραφή');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (1103, 'HOLDEF_DAY', 'T_HOLIDAYS_DEF', 0, 2, 0, 'Ημέρα');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (1104, 'HOLDEF_MONTH', 'T_HOLIDAYS_DEF', 0, 2, 0, 'Μήνας');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (1105, 'HOLDEF_YEAR', 'T_HOLIDAYS_DEF', 0, 2, 0, 'Έτος');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (1106, 'HOLDEF_ISMOBILE', 'T_HOLIDAYS_DEF', 0, 8, 0, 'Κινητή Εορτή');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (1107, 'HOLDEF_DAYSOFFSET', 'T_HOLIDAYS_DEF', 0, 2, 0, 'Απόσταση από Πάσχα');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (1108, 'HOLDEF_PLACE', 'T_HOLIDAYS_DEF', 0, 2, 1, 'Περιοχή');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (1109, 'HOLDEF_ACT', 'T_HOLIDAYS_DEF', 0, 1, 0, 'Ενεργός');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (1110, 'HOLDEF_USER_INS', 'T_HOLIDAYS_DEF', 0, 2, 0, 'Χειριστής Εισαγωγής');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (1111, 'HOLDEF_USER_UPD', 'T_HOLIDAYS_DEF', 0, 2, 0, 'Χειριστής Ενημέρωσης');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (1112, 'HOL_DATE', 'T_HOLIDAYS', 0, 5, 0, 'Ημερομηνία');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (1113, 'HOL_YEAR', 'T_HOLIDAYS', 0, 2, 0, 'Έτος');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (1114, 'HOL_DESCR', 'T_HOLIDAYS', 0, 1, 0, 'Περιγραφή');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (1115, 'HOL_PLACE', 'T_HOLIDAYS', 0, 2, 1, 'Περιοχή');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (1116, 'HOL_HOLDEF', 'T_HOLIDAYS', 0, 2, 0, 'Προέλευση');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (1117, 'HOL_USER_INS', 'T_HOLIDAYS', 0, 2, 0, 'Χειριστής Εισαγωγής');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (1118, 'HOL_USER_UPD', 'T_HOLIDAYS', 0, 2, 0, 'Χειριστής Ενημέρωσης');

set term ^ ;

-- The calendar of this year and the next, as the holiday calendar generates
-- it: Orthodox Easter by the Julian computus moved to the Gregorian calendar.
execute block as
  declare year_no integer;
  declare golden integer;
  declare century integer;
  declare moon integer;
  declare to_sunday integer;
  declare in_century integer;
  declare easter date;
  declare def_id integer;
  declare descr varchar(80);
  declare day_no integer;
  declare month_no integer;
  declare mobile integer;
  declare days_offset integer;
  declare place integer;
begin
  year_no = extract(year from current_date);
  while (year_no <= extract(year from current_date) + 1) do
  begin
    golden = mod(year_no, 19);
    century = year_no / 100;
    moon = mod(225 - 11 * golden, 30) + 21;
    in_century = mod(year_no, 100);
    to_sunday = mod(mod(20 - mod(moon - 19, 7) - mod(40 - century, 7) - mod(in_century + in_century / 4, 7), 7) + 7, 7) + 1;
    easter = dateadd(moon + to_sunday + 10 + (century - 16) - (century - 16) / 4 - 1 day
                     to cast(year_no || '-03-01' as date));
    for select HOLDEF_ID, HOLDEF_DESCR, HOLDEF_DAY, HOLDEF_MONTH, HOLDEF_ISMOBILE, HOLDEF_DAYSOFFSET, HOLDEF_PLACE
        from T_HOLIDAYS_DEF where HOLDEF_ACT = '+' and HOLDEF_ID >= 1000 and HOLDEF_YEAR in (0, :year_no)
        order by HOLDEF_ID
        into :def_id, :descr, :day_no, :month_no, :mobile, :days_offset, :place do
      insert into T_HOLIDAYS (HOL_DATE, HOL_YEAR, HOL_DESCR, HOL_PLACE, HOL_HOLDEF)
        values (iif(:mobile <> 0, dateadd(:days_offset day to :easter),
                    cast(:year_no || '-' || :month_no || '-' || :day_no as date)),
                :year_no, :descr, :place, :def_id);
    year_no = year_no + 1;
  end
end^

set term ; ^

insert into T_HOLIDAYS (HOL_DATE, HOL_YEAR, HOL_DESCR, HOL_PLACE, HOL_HOLDEF)
  select dateadd(1 month to cast(extract(year from current_date) || '-' || extract(month from current_date) || '-12' as date)),
         extract(year from dateadd(1 month to current_date)), 'Αποχή Δικηγορικού Συλλόγου Αθηνών', VC_ID, 1
  from T_VARCATEG where VC_CATEG = 1 and VC_PERIG = 'Αττική';
