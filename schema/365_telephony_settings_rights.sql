-- The telephony server's address and the call action types stay the
-- settings right's; the general answer sound is every user's, as each
-- workstation's own sound is.
delete from T_DBINI_SECTION_RIGHTS where DSR_SECTION = 'TEL_SETTINGS_V4' and DSR_VAR = '';
insert into T_DBINI_SECTION_RIGHTS (DSR_SECTION, DSR_VAR, DSR_SEL_ID) values ('TEL_SETTINGS_V4', 'TEL_SERVER', 100005);
insert into T_DBINI_SECTION_RIGHTS (DSR_SECTION, DSR_VAR, DSR_SEL_ID) values ('TEL_SETTINGS_V4', 'TEL_PORT', 100005);
insert into T_DBINI_SECTION_RIGHTS (DSR_SECTION, DSR_VAR, DSR_SEL_ID) values ('TEL_SETTINGS_V4', 'AUTONONANSWERETID', 100005);
