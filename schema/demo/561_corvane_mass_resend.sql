-- The Corvane bank is also the Corvane creditor, whose cases the mass
-- re-sending of the sent documents belongs to.
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE)
  values (gen_id(GEN_INI_ID, 1), 'COLL_SETTINGS', 'CREDITOR_143_CUST_ID',
          (select SY_ID from T_SYNALL where SY_AFM = '099771201'), 'INT');
