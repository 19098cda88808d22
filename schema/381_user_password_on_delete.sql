-- A deleted user's password hash goes with him: no client may touch the
-- hashes, so the trigger is granted the delete.
set term ^ ;
create trigger TRG_USR_PASSWORD_AD for T_USERS active after delete position 10 as
begin
  delete from T_USER_PASSWORDS where UPW_USER_ID = old.USR_ID;
end^
set term ; ^

grant select, delete on T_USER_PASSWORDS to trigger TRG_USR_PASSWORD_AD;
