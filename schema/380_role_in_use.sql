-- A role that a user names is never deleted, whoever deletes it and however
-- late the user got it: his rights would vanish with the role's rows.
create exception E_ROLE_IN_USE 'Δεν επιτρέπεται η διαγραφή του Ρόλου @1: @2 Χειριστές είναι ανατεθειμένοι σε αυτόν!';

set term ^ ;
create trigger TRG_ROLES_BD_IN_USE for T_ROLES active before delete position 0 as
declare variable USERS integer;
begin
  select count(*) from T_USERS where USR_ROLE = old.ROLE_ID into :USERS;
  if (USERS > 0) then
    exception E_ROLE_IN_USE using (old.ROLE_ID, USERS);
end^
set term ; ^

grant select on T_USERS to trigger TRG_ROLES_BD_IN_USE;
grant usage on exception E_ROLE_IN_USE to trigger TRG_ROLES_BD_IN_USE;
