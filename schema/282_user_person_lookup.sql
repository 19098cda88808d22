-- A user's person row is found by its kind and the user's ID: without this
-- index every insert or change of a user read all the users' person rows,
-- so that adding users took ever longer.
create index IDX_SY_KIND_SERIAL on T_SYNALL (SY_KIND, SY_SERIALID);

set term ^ ;

alter trigger TRG_USR_PERSON_AIU as
declare variable LNAME varchar(50);
declare variable FNAME varchar(35);
begin
  LNAME = left(coalesce(new.USR_LNAME, new.USR_NAME), 50);
  FNAME = left(new.USR_FNAME, 35);
  if (updating) then
  begin
    update T_SYNALL set SY_LNAME = :LNAME, SY_FNAME = :FNAME, SY_EMAIL = left(new.USR_EMAIL, 50),
                        SY_TEL1 = new.USR_TEL1, SY_MOBILE = new.USR_MOBILE,
                        SY_SNAME = F_SEARCH_FORM(left(trim(:LNAME) || ' ' || trim(coalesce(:FNAME, '')), 65)),
                        SY_SERIALID = new.USR_ID
      where SY_KIND = 512 and SY_SERIALID = old.USR_ID;
    if (row_count > 0) then
      exit;
  end
  insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_SERIALID, SY_LNAME, SY_FNAME, SY_EMAIL, SY_TEL1, SY_MOBILE, SY_SNAME)
    values (gen_id(GEN_SY_ID, 1), 512, '+', new.USR_ID, :LNAME, :FNAME, left(new.USR_EMAIL, 50), new.USR_TEL1,
            new.USR_MOBILE, F_SEARCH_FORM(left(trim(:LNAME) || ' ' || trim(coalesce(:FNAME, '')), 65)));
end^

set term ; ^
