-- The case's own trigger works again once the rows are filled.
alter trigger TRG_YP_BIU active;
