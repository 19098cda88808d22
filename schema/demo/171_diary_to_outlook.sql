-- What the demo's export of actions to the calendar and tasks fills: hearings
-- go to both, personal events to the calendar, and the demo user has two
-- more personal events in the coming weeks.
update T_ENTYPES set ET_DISP = bin_or(ET_DISP, 786432) where ET_ID = 1001;
update T_ENTYPES set ET_DISP = bin_or(ET_DISP, 262144) where ET_ID = 981;
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_DURATION, EN_STATUS, EN_MEMO, EN_DI_SUBJECT) values (gen_id(GEN_ENERG_ID, 1), 1, 1, 981, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-101/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO'), cast(current_date + (15) as timestamp), timestamp '1899-12-30 10:00', 30, '-', 'Σεμινάριο του Δικηγορικού Συλλόγου', 'Σεμινάριο');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_DURATION, EN_STATUS, EN_MEMO, EN_DI_SUBJECT) values (gen_id(GEN_ENERG_ID, 1), 1, 1, 981, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-101/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO'), cast(current_date + (22) as timestamp), timestamp '1899-12-30 12:30', 60, '-', 'Γενική συνέλευση του Συλλόγου', 'Συνέλευση');
