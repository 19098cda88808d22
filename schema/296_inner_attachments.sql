-- Every program that opens the office database (tavrion-server, the tools,
-- a script's own connection, through platform/firebird) names its process.
-- An attachment that names none was opened from inside the engine: an
-- external data source of EXECUTE STATEMENT, on which the embedded engine
-- takes any user name, the owner's too, without a password. It is refused,
-- whoever it names as its user and role. (Firebird's own tools, isql and
-- gbak, attach to it with their -nodbtriggers switch.)
create exception E_INNER_ATTACHMENT 'an attachment opened from inside the database (an external data source) is refused';

set term ^ ;

create trigger TRG_REFUSE_INNER_ATTACHMENT active on connect position 0 as
begin
  if (rdb$get_context('SYSTEM', 'CLIENT_PID') is null) then
    exception E_INNER_ATTACHMENT;
end^

set term ; ^
