-- A person is written through the rights of his kind: the letter a role
-- holds on one kind's selection (customers, opponents, ...) grants the
-- table as a whole, so each row is checked against its own kind. A change
-- of kind needs the update right of both kinds; a kind with no selection
-- of its own is written by the full-rights roles and the server only.
create exception E_PERSON_RIGHT 'Δεν έχετε τα απαραίτητα δικαιώματα για αυτή την ενέργεια! Πρόσωπα του είδους @1 (δικαίωμα @2)';

set term ^ ;

create procedure P_CHECK_PERSON_RIGHT (KIND integer, LETTER char(1)) as
declare variable SEL_ID integer;
declare variable ALLOWED smallint;
begin
  SEL_ID = decode(KIND, 1, 1, 2, 2, 8, 3, 16, 4, 32, 6, 64, 5, 1024, 7, 512, 18, 0);
  select ALLOWED from P_CLIENT_HAS_RIGHT (:SEL_ID, :LETTER) into :ALLOWED;
  if (ALLOWED = 0) then
    exception E_PERSON_RIGHT using (KIND, SEL_ID);
end^

create trigger TRG_SY_KIND_RIGHT for T_SYNALL active before insert or update or delete position 1 as
begin
  if (inserting) then
    execute procedure P_CHECK_PERSON_RIGHT (new.SY_KIND, 'I');
  if (updating) then
  begin
    execute procedure P_CHECK_PERSON_RIGHT (old.SY_KIND, 'U');
    if (new.SY_KIND is distinct from old.SY_KIND) then
      execute procedure P_CHECK_PERSON_RIGHT (new.SY_KIND, 'U');
  end
  if (deleting) then
    execute procedure P_CHECK_PERSON_RIGHT (old.SY_KIND, 'D');
end^

set term ; ^

grant execute on procedure P_CLIENT_HAS_RIGHT to procedure P_CHECK_PERSON_RIGHT;
grant usage on exception E_PERSON_RIGHT to procedure P_CHECK_PERSON_RIGHT;
grant execute on procedure P_CHECK_PERSON_RIGHT to trigger TRG_SY_KIND_RIGHT;
