-- The description an external invoice carries, shown in an economic action's
-- information box.
alter table T_EXT_INVOICES add EINV_DESCR varchar(200);
