-- The next script gives the action times written as the time alone their
-- action's day. That is no change a user made: the triggers that mark an
-- action's last change rest while it runs, and it wakes them at its end.
alter trigger TRG_ENERG_BU inactive;
alter trigger TRG_ECONOM_BU inactive;
alter trigger TRG_RELFILES_BU inactive;
