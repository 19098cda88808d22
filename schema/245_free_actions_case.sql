-- Free events and tasks of the diary belong to no case. Every action row
-- names its case, so they name case 0, which stands for "no case": its
-- actions are locked as the case 0 lock, and the case pickers ask for
-- YP_ID > 0.
insert into T_YPOTHES (YP_ID, YP_THEMA) values (0, 'Ελεύθερα Συμβάντα και Εργασίες');
