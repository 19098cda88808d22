-- Users are persons of kind 512 too, so that the searches and the
-- customers' originators can name them: one person row per user, its
-- SY_SERIALID the user's ID, kept here whoever changes the users.
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_SERIALID, SY_LNAME, SY_FNAME, SY_EMAIL, SY_TEL1, SY_MOBILE, SY_SNAME)
  select gen_id(GEN_SY_ID, 1), 512, '+', USR_ID, left(coalesce(USR_LNAME, USR_NAME), 50), left(USR_FNAME, 35),
         left(USR_EMAIL, 50), USR_TEL1, USR_MOBILE,
         F_SEARCH_FORM(left(trim(coalesce(USR_LNAME, USR_NAME)) || ' ' || trim(coalesce(USR_FNAME, '')), 65))
  from T_USERS;

set term ^ ;

create trigger TRG_USR_PERSON_AIU for T_USERS active after insert or update position 10 as
declare variable LNAME varchar(50);
declare variable FNAME varchar(35);
begin
  LNAME = left(coalesce(new.USR_LNAME, new.USR_NAME), 50);
  FNAME = left(new.USR_FNAME, 35);
  update T_SYNALL set SY_LNAME = :LNAME, SY_FNAME = :FNAME, SY_EMAIL = left(new.USR_EMAIL, 50),
                      SY_TEL1 = new.USR_TEL1, SY_MOBILE = new.USR_MOBILE,
                      SY_SNAME = F_SEARCH_FORM(left(trim(:LNAME) || ' ' || trim(coalesce(:FNAME, '')), 65)),
                      SY_SERIALID = new.USR_ID
    where SY_KIND = 512 and SY_SERIALID = old.USR_ID;
  if (row_count = 0) then
    insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_SERIALID, SY_LNAME, SY_FNAME, SY_EMAIL, SY_TEL1, SY_MOBILE, SY_SNAME)
      values (gen_id(GEN_SY_ID, 1), 512, '+', new.USR_ID, :LNAME, :FNAME, left(new.USR_EMAIL, 50), new.USR_TEL1,
              new.USR_MOBILE, F_SEARCH_FORM(left(trim(:LNAME) || ' ' || trim(coalesce(:FNAME, '')), 65)));
end^

create trigger TRG_USR_PERSON_AD for T_USERS active after delete position 10 as
begin
  delete from T_SYNALL where SY_KIND = 512 and SY_SERIALID = old.USR_ID;
end^

set term ; ^

-- Whoever may change the users keeps their person rows with them.
grant select, insert, update, delete on T_SYNALL to trigger TRG_USR_PERSON_AIU;
grant select, insert, update, delete on T_SYNALL to trigger TRG_USR_PERSON_AD;
