-- The standard fields that roles and users may be kept from seeing or
-- changing: an office that never chose gets the case's customers, handlers
-- and opponents and the customer's internal remarks listed, none of them yet
-- under detailed control.
set term ^ ;

-- Rows written with their own keys may be ahead of the generator: the new
-- rows take keys after both, and the generator follows them.
execute block as
  declare variable next_id bigint;
begin
  if (not exists (select 1 from T_DBINI where INI_SECTION = 'STD_FLD_RESTRICT_LIST')) then
  begin
    select maxvalue(coalesce(max(INI_ID), 0), gen_id(GEN_INI_ID, 0)) from T_DBINI into :next_id;
    next_id = gen_id(GEN_INI_ID, next_id + 5 - gen_id(GEN_INI_ID, 0)) - 4;
    insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE)
      values (:next_id + 0, 'STD_FLD_RESTRICT_LIST', 'ITEMSCOUNT', '4', 'INT');
    insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE)
      values (:next_id + 1, 'STD_FLD_RESTRICT_LIST', 'STR_1', 'CASE|YP_CUST|-', 'STR');
    insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE)
      values (:next_id + 2, 'STD_FLD_RESTRICT_LIST', 'STR_2', 'CASE|YP_USER|-', 'STR');
    insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE)
      values (:next_id + 3, 'STD_FLD_RESTRICT_LIST', 'STR_3', 'CASE|YP_ANTI|-', 'STR');
    insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE)
      values (:next_id + 4, 'STD_FLD_RESTRICT_LIST', 'STR_4', 'CUST|SY_INTERNMEMO|-', 'STR');
  end
end^

set term ; ^

-- The entries of a description set go with their set; entries whose set is
-- already gone would stop the key.
delete from T_USERDEF_SETDET d
  where not exists (select 1 from T_USERDEF_SETS s where s.UDS_ID = d.UDSD_SET);
alter table T_USERDEF_SETDET add constraint FK_UDSD_SET
  foreign key (UDSD_SET) references T_USERDEF_SETS (UDS_ID) on delete cascade;

-- Everyone reads the description sets; the users whose right 100004 (the
-- field editor's) grants it write them, as they write the fields' labels.
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_USERDEF_SETS', 100004, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_USERDEF_SETDET', 100004, 'S');
