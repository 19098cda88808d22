-- The office's stock of registered-mail codes from the post office.
insert into T_ELTA_STOCK (ELTAST_PREFIX, ELTAST_FIRST, ELTAST_LAST, ELTAST_NEXT) values ('RE', 1000, 1999, 1000);
