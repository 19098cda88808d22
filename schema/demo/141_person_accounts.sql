-- Each demo customer, bailiff, external lawyer and notary has its own
-- account under its kind's root of the chart.
update T_SYNALL set SY_LGACC = 20 where SY_ID = 1;
update T_SYNALL set SY_LGACC = 21 where SY_ID = 2;
update T_SYNALL set SY_LGACC = 22 where SY_ID = 5;
update T_SYNALL set SY_LGACC = 23 where SY_ID = 6;
update T_SYNALL set SY_LGACC = 24 where SY_KIND = 1 and SY_AFM = '099887768';
update T_SYNALL set SY_LGACC = 25 where SY_KIND = 1 and SY_AFM = '123456783';
update T_SYNALL set SY_LGACC = 26 where SY_KIND = 1 and SY_AFM = '099771201';
update T_SYNALL set SY_LGACC = 30 where SY_ID = 4;
update T_SYNALL set SY_LGACC = 31 where SY_ID = 9;
update T_SYNALL set SY_LGACC = 32 where SY_ID = 12;
update T_SYNALL set SY_LGACC = 33 where SY_ID = 13;
update T_SYNALL set SY_LGACC = 34 where SY_ID = 14;
update T_SYNALL set SY_LGACC = 35 where SY_ID = 15;
