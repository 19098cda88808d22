-- The rest of the office's user-defined fields: one row of T_USRLEKT for
-- every spare column the tables carry, so that the field editor can name
-- each (it neither adds nor removes rows); the spare columns in the field
-- dictionary, whose FID_DESCR holds the field's number (within its group for
-- persons and actions, the whole ID for cases). A row that an earlier file
-- laid down is kept as it is. A categorisation field holds the key of a
-- category and carries the look-up attribute (1) beside the user field's
-- (2): the grids show the category's name.

insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1003, 'SY_USRSTR3', '-', 'SY_USRSTR3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1003);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1004, 'SY_USRSTR4', '-', 'SY_USRSTR4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1004);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1005, 'SY_USRSTR5', '-', 'SY_USRSTR5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1005);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1006, 'SY_USRSTR6', '-', 'SY_USRSTR6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1006);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1007, 'SY_USRSTR7', '-', 'SY_USRSTR7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1007);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1008, 'SY_USRSTR8', '-', 'SY_USRSTR8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1008);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1009, 'SY_USRSTR9', '-', 'SY_USRSTR9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1009);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1010, 'SY_USRSTR10', '-', 'SY_USRSTR10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1010);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1102, 'SY_USRBOOL2', '-', 'SY_USRBOOL2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1102);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1103, 'SY_USRBOOL3', '-', 'SY_USRBOOL3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1103);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1104, 'SY_USRBOOL4', '-', 'SY_USRBOOL4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1104);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1105, 'SY_USRBOOL5', '-', 'SY_USRBOOL5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1105);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1106, 'SY_USRBOOL6', '-', 'SY_USRBOOL6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1106);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1107, 'SY_USRBOOL7', '-', 'SY_USRBOOL7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1107);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1108, 'SY_USRBOOL8', '-', 'SY_USRBOOL8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1108);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1109, 'SY_USRBOOL9', '-', 'SY_USRBOOL9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1109);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1110, 'SY_USRBOOL10', '-', 'SY_USRBOOL10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1110);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1202, 'SY_USRNUM2', '-', 'SY_USRNUM2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1202);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1203, 'SY_USRNUM3', '-', 'SY_USRNUM3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1203);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1204, 'SY_USRNUM4', '-', 'SY_USRNUM4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1204);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1205, 'SY_USRNUM5', '-', 'SY_USRNUM5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1205);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1206, 'SY_USRNUM6', '-', 'SY_USRNUM6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1206);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1207, 'SY_USRNUM7', '-', 'SY_USRNUM7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1207);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1208, 'SY_USRNUM8', '-', 'SY_USRNUM8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1208);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1209, 'SY_USRNUM9', '-', 'SY_USRNUM9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1209);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1210, 'SY_USRNUM10', '-', 'SY_USRNUM10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1210);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1302, 'SY_USRCAT2', '-', 'SY_USRCAT2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1302);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1303, 'SY_USRCAT3', '-', 'SY_USRCAT3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1303);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1304, 'SY_USRCAT4', '-', 'SY_USRCAT4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1304);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1305, 'SY_USRCAT5', '-', 'SY_USRCAT5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1305);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1306, 'SY_USRCAT6', '-', 'SY_USRCAT6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1306);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1307, 'SY_USRCAT7', '-', 'SY_USRCAT7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1307);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1308, 'SY_USRCAT8', '-', 'SY_USRCAT8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1308);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1309, 'SY_USRCAT9', '-', 'SY_USRCAT9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1309);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1310, 'SY_USRCAT10', '-', 'SY_USRCAT10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1310);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1402, 'SY_USRDATE2', '-', 'SY_USRDATE2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1402);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1403, 'SY_USRDATE3', '-', 'SY_USRDATE3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1403);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1404, 'SY_USRDATE4', '-', 'SY_USRDATE4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1404);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1405, 'SY_USRDATE5', '-', 'SY_USRDATE5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1405);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1406, 'SY_USRDATE6', '-', 'SY_USRDATE6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1406);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1407, 'SY_USRDATE7', '-', 'SY_USRDATE7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1407);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1408, 'SY_USRDATE8', '-', 'SY_USRDATE8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1408);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1409, 'SY_USRDATE9', '-', 'SY_USRDATE9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1409);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 1410, 'SY_USRDATE10', '-', 'SY_USRDATE10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 1410);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2003, 'SY_USRSTR3', '-', 'SY_USRSTR3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2003);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2004, 'SY_USRSTR4', '-', 'SY_USRSTR4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2004);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2005, 'SY_USRSTR5', '-', 'SY_USRSTR5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2005);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2006, 'SY_USRSTR6', '-', 'SY_USRSTR6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2006);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2007, 'SY_USRSTR7', '-', 'SY_USRSTR7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2007);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2008, 'SY_USRSTR8', '-', 'SY_USRSTR8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2008);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2009, 'SY_USRSTR9', '-', 'SY_USRSTR9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2009);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2010, 'SY_USRSTR10', '-', 'SY_USRSTR10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2010);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2102, 'SY_USRBOOL2', '-', 'SY_USRBOOL2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2102);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2103, 'SY_USRBOOL3', '-', 'SY_USRBOOL3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2103);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2104, 'SY_USRBOOL4', '-', 'SY_USRBOOL4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2104);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2105, 'SY_USRBOOL5', '-', 'SY_USRBOOL5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2105);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2106, 'SY_USRBOOL6', '-', 'SY_USRBOOL6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2106);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2107, 'SY_USRBOOL7', '-', 'SY_USRBOOL7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2107);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2108, 'SY_USRBOOL8', '-', 'SY_USRBOOL8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2108);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2109, 'SY_USRBOOL9', '-', 'SY_USRBOOL9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2109);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2110, 'SY_USRBOOL10', '-', 'SY_USRBOOL10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2110);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2202, 'SY_USRNUM2', '-', 'SY_USRNUM2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2202);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2203, 'SY_USRNUM3', '-', 'SY_USRNUM3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2203);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2204, 'SY_USRNUM4', '-', 'SY_USRNUM4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2204);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2205, 'SY_USRNUM5', '-', 'SY_USRNUM5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2205);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2206, 'SY_USRNUM6', '-', 'SY_USRNUM6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2206);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2207, 'SY_USRNUM7', '-', 'SY_USRNUM7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2207);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2208, 'SY_USRNUM8', '-', 'SY_USRNUM8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2208);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2209, 'SY_USRNUM9', '-', 'SY_USRNUM9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2209);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2210, 'SY_USRNUM10', '-', 'SY_USRNUM10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2210);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2301, 'SY_USRCAT1', '-', 'SY_USRCAT1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2301);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2302, 'SY_USRCAT2', '-', 'SY_USRCAT2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2302);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2303, 'SY_USRCAT3', '-', 'SY_USRCAT3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2303);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2304, 'SY_USRCAT4', '-', 'SY_USRCAT4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2304);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2305, 'SY_USRCAT5', '-', 'SY_USRCAT5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2305);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2306, 'SY_USRCAT6', '-', 'SY_USRCAT6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2306);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2307, 'SY_USRCAT7', '-', 'SY_USRCAT7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2307);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2308, 'SY_USRCAT8', '-', 'SY_USRCAT8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2308);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2309, 'SY_USRCAT9', '-', 'SY_USRCAT9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2309);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2310, 'SY_USRCAT10', '-', 'SY_USRCAT10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2310);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2402, 'SY_USRDATE2', '-', 'SY_USRDATE2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2402);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2403, 'SY_USRDATE3', '-', 'SY_USRDATE3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2403);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2404, 'SY_USRDATE4', '-', 'SY_USRDATE4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2404);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2405, 'SY_USRDATE5', '-', 'SY_USRDATE5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2405);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2406, 'SY_USRDATE6', '-', 'SY_USRDATE6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2406);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2407, 'SY_USRDATE7', '-', 'SY_USRDATE7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2407);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2408, 'SY_USRDATE8', '-', 'SY_USRDATE8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2408);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2409, 'SY_USRDATE9', '-', 'SY_USRDATE9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2409);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 2410, 'SY_USRDATE10', '-', 'SY_USRDATE10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 2410);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3001, 'SY_USRSTR1', '+', 'Αριθμός μητρώου ΔΣ', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3001);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3002, 'SY_USRSTR2', '-', 'SY_USRSTR2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3002);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3003, 'SY_USRSTR3', '-', 'SY_USRSTR3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3003);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3004, 'SY_USRSTR4', '-', 'SY_USRSTR4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3004);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3005, 'SY_USRSTR5', '-', 'SY_USRSTR5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3005);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3006, 'SY_USRSTR6', '-', 'SY_USRSTR6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3006);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3007, 'SY_USRSTR7', '-', 'SY_USRSTR7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3007);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3008, 'SY_USRSTR8', '-', 'SY_USRSTR8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3008);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3009, 'SY_USRSTR9', '-', 'SY_USRSTR9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3009);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3010, 'SY_USRSTR10', '-', 'SY_USRSTR10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3010);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3101, 'SY_USRBOOL1', '-', 'SY_USRBOOL1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3101);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3102, 'SY_USRBOOL2', '-', 'SY_USRBOOL2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3102);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3103, 'SY_USRBOOL3', '-', 'SY_USRBOOL3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3103);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3104, 'SY_USRBOOL4', '-', 'SY_USRBOOL4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3104);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3105, 'SY_USRBOOL5', '-', 'SY_USRBOOL5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3105);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3106, 'SY_USRBOOL6', '-', 'SY_USRBOOL6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3106);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3107, 'SY_USRBOOL7', '-', 'SY_USRBOOL7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3107);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3108, 'SY_USRBOOL8', '-', 'SY_USRBOOL8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3108);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3109, 'SY_USRBOOL9', '-', 'SY_USRBOOL9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3109);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3110, 'SY_USRBOOL10', '-', 'SY_USRBOOL10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3110);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3201, 'SY_USRNUM1', '-', 'SY_USRNUM1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3201);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3202, 'SY_USRNUM2', '-', 'SY_USRNUM2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3202);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3203, 'SY_USRNUM3', '-', 'SY_USRNUM3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3203);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3204, 'SY_USRNUM4', '-', 'SY_USRNUM4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3204);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3205, 'SY_USRNUM5', '-', 'SY_USRNUM5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3205);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3206, 'SY_USRNUM6', '-', 'SY_USRNUM6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3206);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3207, 'SY_USRNUM7', '-', 'SY_USRNUM7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3207);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3208, 'SY_USRNUM8', '-', 'SY_USRNUM8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3208);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3209, 'SY_USRNUM9', '-', 'SY_USRNUM9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3209);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3210, 'SY_USRNUM10', '-', 'SY_USRNUM10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3210);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3301, 'SY_USRCAT1', '-', 'SY_USRCAT1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3301);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3302, 'SY_USRCAT2', '-', 'SY_USRCAT2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3302);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3303, 'SY_USRCAT3', '-', 'SY_USRCAT3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3303);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3304, 'SY_USRCAT4', '-', 'SY_USRCAT4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3304);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3305, 'SY_USRCAT5', '-', 'SY_USRCAT5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3305);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3306, 'SY_USRCAT6', '-', 'SY_USRCAT6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3306);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3307, 'SY_USRCAT7', '-', 'SY_USRCAT7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3307);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3308, 'SY_USRCAT8', '-', 'SY_USRCAT8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3308);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3309, 'SY_USRCAT9', '-', 'SY_USRCAT9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3309);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3310, 'SY_USRCAT10', '-', 'SY_USRCAT10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3310);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3401, 'SY_USRDATE1', '-', 'SY_USRDATE1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3401);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3402, 'SY_USRDATE2', '-', 'SY_USRDATE2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3402);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3403, 'SY_USRDATE3', '-', 'SY_USRDATE3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3403);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3404, 'SY_USRDATE4', '-', 'SY_USRDATE4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3404);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3405, 'SY_USRDATE5', '-', 'SY_USRDATE5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3405);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3406, 'SY_USRDATE6', '-', 'SY_USRDATE6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3406);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3407, 'SY_USRDATE7', '-', 'SY_USRDATE7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3407);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3408, 'SY_USRDATE8', '-', 'SY_USRDATE8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3408);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3409, 'SY_USRDATE9', '-', 'SY_USRDATE9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3409);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 3410, 'SY_USRDATE10', '-', 'SY_USRDATE10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 3410);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4001, 'SY_USRSTR1', '+', 'Ειδικότητα', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4001);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4002, 'SY_USRSTR2', '-', 'SY_USRSTR2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4002);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4003, 'SY_USRSTR3', '-', 'SY_USRSTR3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4003);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4004, 'SY_USRSTR4', '-', 'SY_USRSTR4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4004);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4005, 'SY_USRSTR5', '-', 'SY_USRSTR5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4005);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4006, 'SY_USRSTR6', '-', 'SY_USRSTR6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4006);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4007, 'SY_USRSTR7', '-', 'SY_USRSTR7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4007);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4008, 'SY_USRSTR8', '-', 'SY_USRSTR8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4008);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4009, 'SY_USRSTR9', '-', 'SY_USRSTR9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4009);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4010, 'SY_USRSTR10', '-', 'SY_USRSTR10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4010);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4101, 'SY_USRBOOL1', '-', 'SY_USRBOOL1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4101);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4102, 'SY_USRBOOL2', '-', 'SY_USRBOOL2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4102);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4103, 'SY_USRBOOL3', '-', 'SY_USRBOOL3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4103);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4104, 'SY_USRBOOL4', '-', 'SY_USRBOOL4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4104);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4105, 'SY_USRBOOL5', '-', 'SY_USRBOOL5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4105);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4106, 'SY_USRBOOL6', '-', 'SY_USRBOOL6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4106);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4107, 'SY_USRBOOL7', '-', 'SY_USRBOOL7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4107);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4108, 'SY_USRBOOL8', '-', 'SY_USRBOOL8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4108);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4109, 'SY_USRBOOL9', '-', 'SY_USRBOOL9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4109);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4110, 'SY_USRBOOL10', '-', 'SY_USRBOOL10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4110);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4201, 'SY_USRNUM1', '-', 'SY_USRNUM1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4201);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4202, 'SY_USRNUM2', '-', 'SY_USRNUM2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4202);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4203, 'SY_USRNUM3', '-', 'SY_USRNUM3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4203);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4204, 'SY_USRNUM4', '-', 'SY_USRNUM4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4204);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4205, 'SY_USRNUM5', '-', 'SY_USRNUM5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4205);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4206, 'SY_USRNUM6', '-', 'SY_USRNUM6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4206);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4207, 'SY_USRNUM7', '-', 'SY_USRNUM7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4207);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4208, 'SY_USRNUM8', '-', 'SY_USRNUM8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4208);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4209, 'SY_USRNUM9', '-', 'SY_USRNUM9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4209);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4210, 'SY_USRNUM10', '-', 'SY_USRNUM10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4210);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4301, 'SY_USRCAT1', '-', 'SY_USRCAT1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4301);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4302, 'SY_USRCAT2', '-', 'SY_USRCAT2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4302);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4303, 'SY_USRCAT3', '-', 'SY_USRCAT3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4303);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4304, 'SY_USRCAT4', '-', 'SY_USRCAT4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4304);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4305, 'SY_USRCAT5', '-', 'SY_USRCAT5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4305);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4306, 'SY_USRCAT6', '-', 'SY_USRCAT6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4306);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4307, 'SY_USRCAT7', '-', 'SY_USRCAT7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4307);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4308, 'SY_USRCAT8', '-', 'SY_USRCAT8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4308);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4309, 'SY_USRCAT9', '-', 'SY_USRCAT9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4309);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4310, 'SY_USRCAT10', '-', 'SY_USRCAT10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4310);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4401, 'SY_USRDATE1', '-', 'SY_USRDATE1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4401);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4402, 'SY_USRDATE2', '-', 'SY_USRDATE2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4402);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4403, 'SY_USRDATE3', '-', 'SY_USRDATE3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4403);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4404, 'SY_USRDATE4', '-', 'SY_USRDATE4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4404);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4405, 'SY_USRDATE5', '-', 'SY_USRDATE5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4405);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4406, 'SY_USRDATE6', '-', 'SY_USRDATE6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4406);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4407, 'SY_USRDATE7', '-', 'SY_USRDATE7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4407);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4408, 'SY_USRDATE8', '-', 'SY_USRDATE8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4408);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4409, 'SY_USRDATE9', '-', 'SY_USRDATE9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4409);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 4410, 'SY_USRDATE10', '-', 'SY_USRDATE10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 4410);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5001, 'SY_USRSTR1', '+', 'Αριθμός πράξης', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5001);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5002, 'SY_USRSTR2', '-', 'SY_USRSTR2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5002);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5003, 'SY_USRSTR3', '-', 'SY_USRSTR3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5003);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5004, 'SY_USRSTR4', '-', 'SY_USRSTR4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5004);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5005, 'SY_USRSTR5', '-', 'SY_USRSTR5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5005);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5006, 'SY_USRSTR6', '-', 'SY_USRSTR6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5006);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5007, 'SY_USRSTR7', '-', 'SY_USRSTR7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5007);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5008, 'SY_USRSTR8', '-', 'SY_USRSTR8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5008);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5009, 'SY_USRSTR9', '-', 'SY_USRSTR9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5009);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5010, 'SY_USRSTR10', '-', 'SY_USRSTR10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5010);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5101, 'SY_USRBOOL1', '-', 'SY_USRBOOL1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5101);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5102, 'SY_USRBOOL2', '-', 'SY_USRBOOL2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5102);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5103, 'SY_USRBOOL3', '-', 'SY_USRBOOL3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5103);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5104, 'SY_USRBOOL4', '-', 'SY_USRBOOL4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5104);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5105, 'SY_USRBOOL5', '-', 'SY_USRBOOL5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5105);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5106, 'SY_USRBOOL6', '-', 'SY_USRBOOL6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5106);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5107, 'SY_USRBOOL7', '-', 'SY_USRBOOL7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5107);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5108, 'SY_USRBOOL8', '-', 'SY_USRBOOL8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5108);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5109, 'SY_USRBOOL9', '-', 'SY_USRBOOL9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5109);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5110, 'SY_USRBOOL10', '-', 'SY_USRBOOL10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5110);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5201, 'SY_USRNUM1', '-', 'SY_USRNUM1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5201);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5202, 'SY_USRNUM2', '-', 'SY_USRNUM2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5202);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5203, 'SY_USRNUM3', '-', 'SY_USRNUM3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5203);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5204, 'SY_USRNUM4', '-', 'SY_USRNUM4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5204);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5205, 'SY_USRNUM5', '-', 'SY_USRNUM5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5205);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5206, 'SY_USRNUM6', '-', 'SY_USRNUM6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5206);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5207, 'SY_USRNUM7', '-', 'SY_USRNUM7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5207);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5208, 'SY_USRNUM8', '-', 'SY_USRNUM8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5208);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5209, 'SY_USRNUM9', '-', 'SY_USRNUM9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5209);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5210, 'SY_USRNUM10', '-', 'SY_USRNUM10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5210);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5301, 'SY_USRCAT1', '-', 'SY_USRCAT1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5301);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5302, 'SY_USRCAT2', '-', 'SY_USRCAT2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5302);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5303, 'SY_USRCAT3', '-', 'SY_USRCAT3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5303);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5304, 'SY_USRCAT4', '-', 'SY_USRCAT4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5304);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5305, 'SY_USRCAT5', '-', 'SY_USRCAT5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5305);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5306, 'SY_USRCAT6', '-', 'SY_USRCAT6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5306);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5307, 'SY_USRCAT7', '-', 'SY_USRCAT7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5307);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5308, 'SY_USRCAT8', '-', 'SY_USRCAT8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5308);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5309, 'SY_USRCAT9', '-', 'SY_USRCAT9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5309);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5310, 'SY_USRCAT10', '-', 'SY_USRCAT10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5310);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5401, 'SY_USRDATE1', '-', 'SY_USRDATE1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5401);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5402, 'SY_USRDATE2', '-', 'SY_USRDATE2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5402);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5403, 'SY_USRDATE3', '-', 'SY_USRDATE3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5403);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5404, 'SY_USRDATE4', '-', 'SY_USRDATE4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5404);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5405, 'SY_USRDATE5', '-', 'SY_USRDATE5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5405);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5406, 'SY_USRDATE6', '-', 'SY_USRDATE6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5406);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5407, 'SY_USRDATE7', '-', 'SY_USRDATE7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5407);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5408, 'SY_USRDATE8', '-', 'SY_USRDATE8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5408);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5409, 'SY_USRDATE9', '-', 'SY_USRDATE9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5409);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 5410, 'SY_USRDATE10', '-', 'SY_USRDATE10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 5410);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6001, 'SY_USRSTR1', '+', 'Περιοχή ευθύνης', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6001);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6002, 'SY_USRSTR2', '-', 'SY_USRSTR2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6002);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6003, 'SY_USRSTR3', '-', 'SY_USRSTR3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6003);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6004, 'SY_USRSTR4', '-', 'SY_USRSTR4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6004);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6005, 'SY_USRSTR5', '-', 'SY_USRSTR5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6005);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6006, 'SY_USRSTR6', '-', 'SY_USRSTR6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6006);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6007, 'SY_USRSTR7', '-', 'SY_USRSTR7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6007);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6008, 'SY_USRSTR8', '-', 'SY_USRSTR8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6008);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6009, 'SY_USRSTR9', '-', 'SY_USRSTR9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6009);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6010, 'SY_USRSTR10', '-', 'SY_USRSTR10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6010);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6101, 'SY_USRBOOL1', '-', 'SY_USRBOOL1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6101);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6102, 'SY_USRBOOL2', '-', 'SY_USRBOOL2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6102);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6103, 'SY_USRBOOL3', '-', 'SY_USRBOOL3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6103);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6104, 'SY_USRBOOL4', '-', 'SY_USRBOOL4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6104);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6105, 'SY_USRBOOL5', '-', 'SY_USRBOOL5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6105);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6106, 'SY_USRBOOL6', '-', 'SY_USRBOOL6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6106);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6107, 'SY_USRBOOL7', '-', 'SY_USRBOOL7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6107);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6108, 'SY_USRBOOL8', '-', 'SY_USRBOOL8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6108);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6109, 'SY_USRBOOL9', '-', 'SY_USRBOOL9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6109);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6110, 'SY_USRBOOL10', '-', 'SY_USRBOOL10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6110);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6201, 'SY_USRNUM1', '-', 'SY_USRNUM1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6201);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6202, 'SY_USRNUM2', '-', 'SY_USRNUM2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6202);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6203, 'SY_USRNUM3', '-', 'SY_USRNUM3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6203);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6204, 'SY_USRNUM4', '-', 'SY_USRNUM4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6204);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6205, 'SY_USRNUM5', '-', 'SY_USRNUM5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6205);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6206, 'SY_USRNUM6', '-', 'SY_USRNUM6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6206);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6207, 'SY_USRNUM7', '-', 'SY_USRNUM7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6207);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6208, 'SY_USRNUM8', '-', 'SY_USRNUM8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6208);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6209, 'SY_USRNUM9', '-', 'SY_USRNUM9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6209);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6210, 'SY_USRNUM10', '-', 'SY_USRNUM10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6210);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6301, 'SY_USRCAT1', '-', 'SY_USRCAT1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6301);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6302, 'SY_USRCAT2', '-', 'SY_USRCAT2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6302);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6303, 'SY_USRCAT3', '-', 'SY_USRCAT3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6303);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6304, 'SY_USRCAT4', '-', 'SY_USRCAT4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6304);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6305, 'SY_USRCAT5', '-', 'SY_USRCAT5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6305);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6306, 'SY_USRCAT6', '-', 'SY_USRCAT6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6306);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6307, 'SY_USRCAT7', '-', 'SY_USRCAT7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6307);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6308, 'SY_USRCAT8', '-', 'SY_USRCAT8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6308);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6309, 'SY_USRCAT9', '-', 'SY_USRCAT9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6309);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6310, 'SY_USRCAT10', '-', 'SY_USRCAT10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6310);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6401, 'SY_USRDATE1', '-', 'SY_USRDATE1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6401);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6402, 'SY_USRDATE2', '-', 'SY_USRDATE2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6402);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6403, 'SY_USRDATE3', '-', 'SY_USRDATE3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6403);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6404, 'SY_USRDATE4', '-', 'SY_USRDATE4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6404);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6405, 'SY_USRDATE5', '-', 'SY_USRDATE5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6405);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6406, 'SY_USRDATE6', '-', 'SY_USRDATE6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6406);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6407, 'SY_USRDATE7', '-', 'SY_USRDATE7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6407);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6408, 'SY_USRDATE8', '-', 'SY_USRDATE8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6408);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6409, 'SY_USRDATE9', '-', 'SY_USRDATE9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6409);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 6410, 'SY_USRDATE10', '-', 'SY_USRDATE10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 6410);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7001, 'SY_USRSTR1', '+', 'Εταιρεία', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7001);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7002, 'SY_USRSTR2', '-', 'SY_USRSTR2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7002);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7003, 'SY_USRSTR3', '-', 'SY_USRSTR3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7003);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7004, 'SY_USRSTR4', '-', 'SY_USRSTR4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7004);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7005, 'SY_USRSTR5', '-', 'SY_USRSTR5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7005);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7006, 'SY_USRSTR6', '-', 'SY_USRSTR6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7006);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7007, 'SY_USRSTR7', '-', 'SY_USRSTR7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7007);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7008, 'SY_USRSTR8', '-', 'SY_USRSTR8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7008);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7009, 'SY_USRSTR9', '-', 'SY_USRSTR9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7009);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7010, 'SY_USRSTR10', '-', 'SY_USRSTR10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7010);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7101, 'SY_USRBOOL1', '-', 'SY_USRBOOL1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7101);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7102, 'SY_USRBOOL2', '-', 'SY_USRBOOL2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7102);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7103, 'SY_USRBOOL3', '-', 'SY_USRBOOL3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7103);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7104, 'SY_USRBOOL4', '-', 'SY_USRBOOL4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7104);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7105, 'SY_USRBOOL5', '-', 'SY_USRBOOL5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7105);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7106, 'SY_USRBOOL6', '-', 'SY_USRBOOL6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7106);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7107, 'SY_USRBOOL7', '-', 'SY_USRBOOL7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7107);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7108, 'SY_USRBOOL8', '-', 'SY_USRBOOL8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7108);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7109, 'SY_USRBOOL9', '-', 'SY_USRBOOL9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7109);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7110, 'SY_USRBOOL10', '-', 'SY_USRBOOL10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7110);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7201, 'SY_USRNUM1', '-', 'SY_USRNUM1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7201);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7202, 'SY_USRNUM2', '-', 'SY_USRNUM2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7202);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7203, 'SY_USRNUM3', '-', 'SY_USRNUM3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7203);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7204, 'SY_USRNUM4', '-', 'SY_USRNUM4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7204);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7205, 'SY_USRNUM5', '-', 'SY_USRNUM5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7205);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7206, 'SY_USRNUM6', '-', 'SY_USRNUM6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7206);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7207, 'SY_USRNUM7', '-', 'SY_USRNUM7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7207);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7208, 'SY_USRNUM8', '-', 'SY_USRNUM8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7208);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7209, 'SY_USRNUM9', '-', 'SY_USRNUM9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7209);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7210, 'SY_USRNUM10', '-', 'SY_USRNUM10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7210);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7301, 'SY_USRCAT1', '-', 'SY_USRCAT1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7301);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7302, 'SY_USRCAT2', '-', 'SY_USRCAT2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7302);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7303, 'SY_USRCAT3', '-', 'SY_USRCAT3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7303);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7304, 'SY_USRCAT4', '-', 'SY_USRCAT4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7304);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7305, 'SY_USRCAT5', '-', 'SY_USRCAT5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7305);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7306, 'SY_USRCAT6', '-', 'SY_USRCAT6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7306);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7307, 'SY_USRCAT7', '-', 'SY_USRCAT7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7307);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7308, 'SY_USRCAT8', '-', 'SY_USRCAT8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7308);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7309, 'SY_USRCAT9', '-', 'SY_USRCAT9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7309);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7310, 'SY_USRCAT10', '-', 'SY_USRCAT10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7310);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7401, 'SY_USRDATE1', '-', 'SY_USRDATE1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7401);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7402, 'SY_USRDATE2', '-', 'SY_USRDATE2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7402);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7403, 'SY_USRDATE3', '-', 'SY_USRDATE3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7403);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7404, 'SY_USRDATE4', '-', 'SY_USRDATE4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7404);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7405, 'SY_USRDATE5', '-', 'SY_USRDATE5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7405);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7406, 'SY_USRDATE6', '-', 'SY_USRDATE6', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7406);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7407, 'SY_USRDATE7', '-', 'SY_USRDATE7', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7407);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7408, 'SY_USRDATE8', '-', 'SY_USRDATE8', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7408);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7409, 'SY_USRDATE9', '-', 'SY_USRDATE9', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7409);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 7410, 'SY_USRDATE10', '-', 'SY_USRDATE10', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 7410);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 10002, 'YP_USRSTR2', '-', 'YP_USRSTR2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 10002);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 10003, 'YP_USRSTR3', '-', 'YP_USRSTR3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 10003);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 10004, 'YP_USRSTR4', '-', 'YP_USRSTR4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 10004);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 10005, 'YP_USRSTR5', '-', 'YP_USRSTR5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 10005);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 10101, 'YP_USRBOOL1', '+', 'Επείγουσα', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 10101);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 10102, 'YP_USRBOOL2', '-', 'YP_USRBOOL2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 10102);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 10103, 'YP_USRBOOL3', '-', 'YP_USRBOOL3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 10103);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 10104, 'YP_USRBOOL4', '-', 'YP_USRBOOL4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 10104);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 10105, 'YP_USRBOOL5', '-', 'YP_USRBOOL5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 10105);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 10202, 'YP_USRNUM2', '-', 'YP_USRNUM2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 10202);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 10203, 'YP_USRNUM3', '-', 'YP_USRNUM3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 10203);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 10204, 'YP_USRNUM4', '-', 'YP_USRNUM4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 10204);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 10205, 'YP_USRNUM5', '-', 'YP_USRNUM5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 10205);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 10302, 'YP_USRCAT2', '-', 'YP_USRCAT2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 10302);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 10303, 'YP_USRCAT3', '-', 'YP_USRCAT3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 10303);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 10304, 'YP_USRCAT4', '-', 'YP_USRCAT4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 10304);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 10305, 'YP_USRCAT5', '-', 'YP_USRCAT5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 10305);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 10401, 'YP_USRDATE1', '+', 'Ημερομηνία παραγραφής', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 10401);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 10402, 'YP_USRDATE2', '-', 'YP_USRDATE2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 10402);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 10403, 'YP_USRDATE3', '-', 'YP_USRDATE3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 10403);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 10404, 'YP_USRDATE4', '-', 'YP_USRDATE4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 10404);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 10405, 'YP_USRDATE5', '-', 'YP_USRDATE5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 10405);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 20201, 'EN_USRNUM1', '+', 'Αιτούμενο ποσό', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 20201);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 20202, 'EN_USRNUM2', '+', 'Ποσό παραστατικού', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 20202);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 20203, 'EN_USRNUM3', '-', 'Numeric 3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 20203);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 20204, 'EN_USRNUM4', '-', 'Numeric 4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 20204);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 20205, 'EN_USRNUM5', '-', 'Numeric 5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 20205);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 20401, 'EN_USRDATE1', '+', 'Ημερομηνία πρωτοκόλλου', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 20401);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 20402, 'EN_USRDATE2', '+', 'Ημερομηνία επίδοσης', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 20402);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 20403, 'EN_USRDATE3', '-', 'Numeric 3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 20403);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 20404, 'EN_USRDATE4', '-', 'Numeric 4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 20404);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 20405, 'EN_USRDATE5', '-', 'Numeric 5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 20405);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 21201, 'EN_USRNUM1', '+', 'Αιτούμενο ποσό', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 21201);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 21202, 'EN_USRNUM2', '-', 'EN_USRNUM2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 21202);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 21203, 'EN_USRNUM3', '-', 'EN_USRNUM3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 21203);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 21204, 'EN_USRNUM4', '-', 'EN_USRNUM4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 21204);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 21205, 'EN_USRNUM5', '-', 'EN_USRNUM5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 21205);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 21402, 'EN_USRDATE2', '-', 'EN_USRDATE2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 21402);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 21403, 'EN_USRDATE3', '-', 'EN_USRDATE3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 21403);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 21404, 'EN_USRDATE4', '-', 'EN_USRDATE4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 21404);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 21405, 'EN_USRDATE5', '-', 'EN_USRDATE5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 21405);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 22201, 'EN_USRNUM1', '+', 'Αιτούμενο ποσό', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 22201);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 22202, 'EN_USRNUM2', '+', 'Ποσό παραστατικού', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 22202);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 22203, 'EN_USRNUM3', '-', 'EN_USRNUM3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 22203);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 22204, 'EN_USRNUM4', '-', 'EN_USRNUM4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 22204);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 22205, 'EN_USRNUM5', '-', 'EN_USRNUM5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 22205);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 22401, 'EN_USRDATE1', '-', 'EN_USRDATE1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 22401);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 22402, 'EN_USRDATE2', '-', 'EN_USRDATE2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 22402);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 22403, 'EN_USRDATE3', '-', 'EN_USRDATE3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 22403);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 22404, 'EN_USRDATE4', '-', 'EN_USRDATE4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 22404);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 22405, 'EN_USRDATE5', '-', 'EN_USRDATE5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 22405);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 23201, 'EN_USRNUM1', '-', 'EN_USRNUM1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 23201);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 23202, 'EN_USRNUM2', '-', 'EN_USRNUM2', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 23202);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 23203, 'EN_USRNUM3', '-', 'EN_USRNUM3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 23203);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 23204, 'EN_USRNUM4', '-', 'EN_USRNUM4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 23204);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 23205, 'EN_USRNUM5', '-', 'EN_USRNUM5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 23205);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 23401, 'EN_USRDATE1', '-', 'EN_USRDATE1', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 23401);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 23402, 'EN_USRDATE2', '+', 'Ημερομηνία επίδοσης', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 23402);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 23403, 'EN_USRDATE3', '-', 'EN_USRDATE3', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 23403);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 23404, 'EN_USRDATE4', '-', 'EN_USRDATE4', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 23404);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  select 23405, 'EN_USRDATE5', '-', 'EN_USRDATE5', 0, 0 from RDB$DATABASE where not exists (select 1 from T_USRLEKT where UL_ID = 23405);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1001, 'SY_USRSTR1', 'T_SYNALL', 0, 1, 2, '1', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1002, 'SY_USRSTR2', 'T_SYNALL', 0, 1, 2, '2', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1003, 'SY_USRSTR3', 'T_SYNALL', 0, 1, 2, '3', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1004, 'SY_USRSTR4', 'T_SYNALL', 0, 1, 2, '4', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1005, 'SY_USRSTR5', 'T_SYNALL', 0, 1, 2, '5', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1006, 'SY_USRSTR6', 'T_SYNALL', 0, 1, 2, '6', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1007, 'SY_USRSTR7', 'T_SYNALL', 0, 1, 2, '7', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1008, 'SY_USRSTR8', 'T_SYNALL', 0, 1, 2, '8', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1009, 'SY_USRSTR9', 'T_SYNALL', 0, 1, 2, '9', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1010, 'SY_USRSTR10', 'T_SYNALL', 0, 1, 2, '10', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1011, 'SY_USRBOOL1', 'T_SYNALL', 0, 10, 2, '101', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1012, 'SY_USRBOOL2', 'T_SYNALL', 0, 10, 2, '102', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1013, 'SY_USRBOOL3', 'T_SYNALL', 0, 10, 2, '103', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1014, 'SY_USRBOOL4', 'T_SYNALL', 0, 10, 2, '104', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1015, 'SY_USRBOOL5', 'T_SYNALL', 0, 10, 2, '105', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1016, 'SY_USRBOOL6', 'T_SYNALL', 0, 10, 2, '106', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1017, 'SY_USRBOOL7', 'T_SYNALL', 0, 10, 2, '107', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1018, 'SY_USRBOOL8', 'T_SYNALL', 0, 10, 2, '108', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1019, 'SY_USRBOOL9', 'T_SYNALL', 0, 10, 2, '109', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1020, 'SY_USRBOOL10', 'T_SYNALL', 0, 10, 2, '110', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1021, 'SY_USRNUM1', 'T_SYNALL', 0, 3, 2, '201', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1022, 'SY_USRNUM2', 'T_SYNALL', 0, 3, 2, '202', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1023, 'SY_USRNUM3', 'T_SYNALL', 0, 3, 2, '203', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1024, 'SY_USRNUM4', 'T_SYNALL', 0, 3, 2, '204', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1025, 'SY_USRNUM5', 'T_SYNALL', 0, 3, 2, '205', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1026, 'SY_USRNUM6', 'T_SYNALL', 0, 3, 2, '206', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1027, 'SY_USRNUM7', 'T_SYNALL', 0, 3, 2, '207', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1028, 'SY_USRNUM8', 'T_SYNALL', 0, 3, 2, '208', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1029, 'SY_USRNUM9', 'T_SYNALL', 0, 3, 2, '209', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1030, 'SY_USRNUM10', 'T_SYNALL', 0, 3, 2, '210', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1031, 'SY_USRCAT1', 'T_SYNALL', 0, 2, 3, '301', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1032, 'SY_USRCAT2', 'T_SYNALL', 0, 2, 3, '302', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1033, 'SY_USRCAT3', 'T_SYNALL', 0, 2, 3, '303', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1034, 'SY_USRCAT4', 'T_SYNALL', 0, 2, 3, '304', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1035, 'SY_USRCAT5', 'T_SYNALL', 0, 2, 3, '305', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1036, 'SY_USRCAT6', 'T_SYNALL', 0, 2, 3, '306', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1037, 'SY_USRCAT7', 'T_SYNALL', 0, 2, 3, '307', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1038, 'SY_USRCAT8', 'T_SYNALL', 0, 2, 3, '308', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1039, 'SY_USRCAT9', 'T_SYNALL', 0, 2, 3, '309', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1040, 'SY_USRCAT10', 'T_SYNALL', 0, 2, 3, '310', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1041, 'SY_USRDATE1', 'T_SYNALL', 0, 5, 2, '401', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1042, 'SY_USRDATE2', 'T_SYNALL', 0, 5, 2, '402', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1043, 'SY_USRDATE3', 'T_SYNALL', 0, 5, 2, '403', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1044, 'SY_USRDATE4', 'T_SYNALL', 0, 5, 2, '404', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1045, 'SY_USRDATE5', 'T_SYNALL', 0, 5, 2, '405', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1046, 'SY_USRDATE6', 'T_SYNALL', 0, 5, 2, '406', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1047, 'SY_USRDATE7', 'T_SYNALL', 0, 5, 2, '407', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1048, 'SY_USRDATE8', 'T_SYNALL', 0, 5, 2, '408', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1049, 'SY_USRDATE9', 'T_SYNALL', 0, 5, 2, '409', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1050, 'SY_USRDATE10', 'T_SYNALL', 0, 5, 2, '410', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1051, 'YP_USRSTR1', 'T_YPOTHES', 0, 1, 2, '10001', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1052, 'YP_USRSTR2', 'T_YPOTHES', 0, 1, 2, '10002', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1053, 'YP_USRSTR3', 'T_YPOTHES', 0, 1, 2, '10003', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1054, 'YP_USRSTR4', 'T_YPOTHES', 0, 1, 2, '10004', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1055, 'YP_USRSTR5', 'T_YPOTHES', 0, 1, 2, '10005', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1056, 'YP_USRBOOL1', 'T_YPOTHES', 0, 10, 2, '10101', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1057, 'YP_USRBOOL2', 'T_YPOTHES', 0, 10, 2, '10102', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1058, 'YP_USRBOOL3', 'T_YPOTHES', 0, 10, 2, '10103', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1059, 'YP_USRBOOL4', 'T_YPOTHES', 0, 10, 2, '10104', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1060, 'YP_USRBOOL5', 'T_YPOTHES', 0, 10, 2, '10105', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1061, 'YP_USRNUM1', 'T_YPOTHES', 0, 3, 2, '10201', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1062, 'YP_USRNUM2', 'T_YPOTHES', 0, 3, 2, '10202', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1063, 'YP_USRNUM3', 'T_YPOTHES', 0, 3, 2, '10203', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1064, 'YP_USRNUM4', 'T_YPOTHES', 0, 3, 2, '10204', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1065, 'YP_USRNUM5', 'T_YPOTHES', 0, 3, 2, '10205', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1066, 'YP_USRCAT1', 'T_YPOTHES', 0, 2, 3, '10301', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1067, 'YP_USRCAT2', 'T_YPOTHES', 0, 2, 3, '10302', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1068, 'YP_USRCAT3', 'T_YPOTHES', 0, 2, 3, '10303', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1069, 'YP_USRCAT4', 'T_YPOTHES', 0, 2, 3, '10304', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1070, 'YP_USRCAT5', 'T_YPOTHES', 0, 2, 3, '10305', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1071, 'YP_USRDATE1', 'T_YPOTHES', 0, 5, 2, '10401', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1072, 'YP_USRDATE2', 'T_YPOTHES', 0, 5, 2, '10402', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1073, 'YP_USRDATE3', 'T_YPOTHES', 0, 5, 2, '10403', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1074, 'YP_USRDATE4', 'T_YPOTHES', 0, 5, 2, '10404', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1075, 'YP_USRDATE5', 'T_YPOTHES', 0, 5, 2, '10405', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1076, 'EN_USRNUM1', 'T_YPENERG', 0, 3, 2, '201', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1077, 'EN_USRNUM2', 'T_YPENERG', 0, 3, 2, '202', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1078, 'EN_USRNUM3', 'T_YPENERG', 0, 3, 2, '203', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1079, 'EN_USRNUM4', 'T_YPENERG', 0, 3, 2, '204', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1080, 'EN_USRNUM5', 'T_YPENERG', 0, 3, 2, '205', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1081, 'EN_USRDATE1', 'T_YPENERG', 0, 5, 2, '401', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1082, 'EN_USRDATE2', 'T_YPENERG', 0, 5, 2, '402', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1083, 'EN_USRDATE3', 'T_YPENERG', 0, 5, 2, '403', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1084, 'EN_USRDATE4', 'T_YPENERG', 0, 5, 2, '404', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1085, 'EN_USRDATE5', 'T_YPENERG', 0, 5, 2, '405', null);
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1086, 'UL_ID', 'T_USRLEKT', 0, 2, 0, 'ID', 'ID');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1087, 'UL_NAME', 'T_USRLEKT', 0, 1, 0, 'Όνομα Πεδίου', 'Field Name');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1088, 'UL_USED', 'T_USRLEKT', 0, 10, 0, 'Ενεργό', 'Used');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1089, 'UL_DESCR', 'T_USRLEKT', 0, 1, 0, 'Περιγραφή', 'Description');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR, FID_EDESCR) values (1090, 'UL_EDESCR', 'T_USRLEKT', 0, 1, 0, 'Αγγλική Περιγραφή', 'English Description');
