-- Function rights this program never asks for stay in the catalogue under
-- their numbers, but above the program's level (600), so that no role or
-- user card offers the administrator a right that governs nothing.
update T_SELECTIONS set SEL_LEVEL = 900
  where SEL_TYPE = 'F'
    and SEL_ID in (100009, 100011, 100014, 100015, 100022, 100024, 100027, 100028, 100029,
                   100030, 100031, 100032, 100033, 100034, 100035, 100036, 100037, 100038, 100039);
