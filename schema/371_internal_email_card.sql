-- The internal e-mail as its card writes it: the subject, the author, the
-- body as RTF and as plain text, when it was sent, and the number of its
-- recipients and of those who have read it, which the database keeps
-- whatever a client writes.
alter table T_INTERNAL_EMAILS alter column IEMAIL_SUBJECT to IEMAIL_DESCR;
alter table T_INTERNAL_EMAILS
  add IEMAIL_SENDER integer,
  add IEMAIL_DOC blob,
  add IEMAIL_TEXT blob sub_type text,
  add IEMAIL_WHEN_SENT timestamp,
  add IEMAIL_CATEG integer default 0,
  add IEMAIL_HIDDEN smallint default 0,
  add IEMAIL_ATTR integer default 0,
  add IEMAIL_WHEN_LUPD timestamp,
  add IEMAIL_RECCNT integer default 0,
  add IEMAIL_READENCNT integer default 0;

-- 1 a main recipient, 2 a copy recipient
alter table T_INTEMAILS_DET add IEMAILDET_USER_ATTR smallint default 1;
create index IDX_IEMAILDET_IEMAIL on T_INTEMAILS_DET (IEMAILDET_IEMAIL);

set term ^ ;

-- The card writes new recipient rows with temporary negative IDs.
create trigger TRG_IEMAILDET_BI for T_INTEMAILS_DET active before insert position 0 as
begin
  if (new.IEMAILDET_ID is null or new.IEMAILDET_ID <= 0) then
    new.IEMAILDET_ID = gen_id(GEN_IEMAILDET_ID, 1);
end^

-- The counts are worked out on every write of the e-mail's row, so that no
-- client can set them; a change of a recipient row writes that row.
create trigger TRG_IEMAIL_COUNTS for T_INTERNAL_EMAILS active before insert or update position 0 as
begin
  new.IEMAIL_RECCNT = (select count(*) from T_INTEMAILS_DET where IEMAILDET_IEMAIL = new.IEMAIL_ID);
  new.IEMAIL_READENCNT = (select count(*) from T_INTEMAILS_DET
                          where IEMAILDET_IEMAIL = new.IEMAIL_ID and IEMAILDET_WHEN_READEN is not null);
end^

create trigger TRG_IEMAILDET_COUNTS for T_INTEMAILS_DET active after insert or update or delete position 0 as
begin
  if (not deleting) then
    update T_INTERNAL_EMAILS set IEMAIL_RECCNT = 0 where IEMAIL_ID = new.IEMAILDET_IEMAIL;
  if (not inserting) then
    if (deleting or old.IEMAILDET_IEMAIL is distinct from new.IEMAILDET_IEMAIL) then
      update T_INTERNAL_EMAILS set IEMAIL_RECCNT = 0 where IEMAIL_ID = old.IEMAILDET_IEMAIL;
end^

-- The card deletes only the e-mail's row; its recipients go with it.
create trigger TRG_IEMAIL_AD for T_INTERNAL_EMAILS active after delete position 0 as
begin
  delete from T_INTEMAILS_DET where IEMAILDET_IEMAIL = old.IEMAIL_ID;
end^

set term ; ^
